// The first worksheet of an .xlsx workbook (Office Open XML): a zip archive (libzip) of XML
// parts read with QXmlStreamReader. What is read: the workbook's first sheet and where its
// relationships put it, the shared strings, and each cell's type and value (numbers, shared
// strings, inline strings, formula results as their cached value, booleans as numbers).
#include "parameters/SheetReader.h"

#include "server/OperationError.h"

#include <QByteArray>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <map>
#include <memory>
#include <zip.h>

namespace custos::parameters {

namespace {

// The message names only the file, since fileName strips the directories.
[[noreturn]] void unreadable(const QString& path, const QString& why)
{
    throw server::OperationError(QStringLiteral("Não foi possível ler a planilha %1: %2.").arg(QFileInfo(path).fileName(), why));
}

struct ZipCloser
{
    // The archive is opened read-only, so discarding it closes it without writing anything.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

// A part of the archive; empty when it is missing and not required.
QByteArray part(zip_t* archive, const QString& path, const QString& name, bool required)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    // zip_stat looks the part up by name; a nonzero result means the part is missing.
    if (zip_stat(archive, name.toUtf8().constData(), 0, &stat) != 0) {
        if (required)
            unreadable(path, QStringLiteral("falta a parte %1 do arquivo").arg(name));
        return {};
    }
    // zip_fclose closes the file on every exit, including the throws below.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive, stat.index, 0), &zip_fclose);
    if (!file)
        unreadable(path, QStringLiteral("a parte %1 está danificada").arg(name));
    QByteArray data;
    // The buffer is sized from the stat, and any shorter read is treated as a damaged part.
    data.resize(qsizetype(stat.size));
    if (zip_fread(file.get(), data.data(), stat.size) != zip_int64_t(stat.size))
        unreadable(path, QStringLiteral("a parte %1 está danificada").arg(name));
    return data;
}

// The target of the workbook's first sheet, as a path inside the archive.
QString firstSheet(zip_t* archive, const QString& path)
{
    QString relationship;
    QXmlStreamReader workbook(part(archive, path, QStringLiteral("xl/workbook.xml"), true));
    // The loop stops at the first <sheet> that has an attribute named "id"; name() leaves out the
    // namespace prefix, so this is the relationship reference.
    while (!workbook.atEnd() && relationship.isEmpty())
        if (workbook.readNextStartElement() && workbook.name() == QLatin1String("sheet"))
            for (const QXmlStreamAttribute& a : workbook.attributes())
                if (a.name() == QLatin1String("id"))
                    relationship = a.value().toString();
    if (relationship.isEmpty())
        unreadable(path, QStringLiteral("a pasta de trabalho não tem planilhas"));
    QXmlStreamReader rels(part(archive, path, QStringLiteral("xl/_rels/workbook.xml.rels"), true));
    while (!rels.atEnd())
        if (rels.readNextStartElement() && rels.name() == QLatin1String("Relationship") &&
            rels.attributes().value(QLatin1String("Id")) == relationship) {
            const QString target = rels.attributes().value(QLatin1String("Target")).toString();
            // A target with a leading slash is rooted in the archive; any other target is relative
            // to xl/, so "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
            return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    // unreadable never returns, so no value is needed after it.
    unreadable(path, QStringLiteral("a primeira planilha não foi encontrada"));
}

// The text of an <si> or <is> element: its runs' <t> joined.
QString textOf(QXmlStreamReader& xml)
{
    const QString element = xml.name().toString();
    QString text;
    // Reads up to the matching end element and collects every <t> along the way, so two runs "Pre"
    // and "ço" give "Preço".
    while (!(xml.isEndElement() && xml.name() == element) && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            text += xml.readElementText();
    }
    return text;
}

std::vector<QString> sharedStrings(zip_t* archive, const QString& path)
{
    std::vector<QString> strings;
    // A missing shared-strings part gives an empty buffer and therefore no strings; cells that
    // refer to one then read as empty.
    QXmlStreamReader xml(part(archive, path, QStringLiteral("xl/sharedStrings.xml"), false));
    while (!xml.atEnd())
        if (xml.readNextStartElement() && xml.name() == QLatin1String("si"))
            strings.push_back(textOf(xml));
    return strings;
}

// The column of a cell reference ("C12" is 2), -1 when it has none.
int columnOf(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
    return i == 0 ? -1 : column - 1;
}

} // namespace

std::vector<SheetRow> readXlsx(const QString& path)
{
    int error = 0;
    Zip archive(zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error));
    if (!archive)
        unreadable(path, QStringLiteral("o arquivo não é uma pasta de trabalho .xlsx"));
    // Shared strings are read first, because the sheet's cells refer to them by index.
    const std::vector<QString> strings = sharedStrings(archive.get(), path);
    QXmlStreamReader xml(part(archive.get(), path, firstSheet(archive.get(), path), true));
    std::vector<SheetRow> rows;
    SheetRow row;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
            // A row without an "r" attribute reads as 0 and is numbered one after the last row
            // kept, or 1 when none is kept yet.
            row = SheetRow{xml.attributes().value(QLatin1String("r")).toInt(), {}};
            if (row.line == 0)
                row.line = rows.empty() ? 1 : rows.back().line + 1;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("row")) {
            // Rows that end up with no cells are dropped.
            if (!row.cells.empty())
                rows.push_back(std::move(row));
            row = SheetRow{};
        } else if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            const QString type = xml.attributes().value(QLatin1String("t")).toString();
            int column = columnOf(xml.attributes().value(QLatin1String("r")));
            // A cell without a usable reference is placed right after the row's current last cell.
            if (column < 0)
                column = int(row.cells.size());
            QVariant value;
            while (!(xml.isEndElement() && xml.name() == QLatin1String("c")) && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
                    const QString text = xml.readElementText();
                    if (type == QLatin1String("s")) {
                        const qsizetype index = text.toLongLong();
                        // An index out of range gives an empty string, which the check below then
                        // drops.
                        value = index >= 0 && std::size_t(index) < strings.size() ? strings[std::size_t(index)] : QString();
                    } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                        value = text;
                    } else {
                        bool ok = false;
                        const double number = text.toDouble(&ok);
                        // Booleans arrive as "1" or "0" and become numbers; text that is not a
                        // number is kept as text.
                        value = ok ? QVariant(number) : QVariant(text);
                    }
                } else if (xml.isStartElement() && xml.name() == QLatin1String("is")) {
                    value = textOf(xml);
                }
            }
            // Null and blank values are not stored; any column skipped before a stored cell holds
            // a null QVariant after the resize.
            if (!value.isNull() && !(value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())) {
                if (row.cells.size() <= std::size_t(column))
                    row.cells.resize(std::size_t(column) + 1);
                row.cells[std::size_t(column)] = value;
            }
        }
    }
    // Reading stops at the first XML error, since atEnd is then true, and the error is reported
    // here.
    if (xml.hasError())
        unreadable(path, QStringLiteral("a planilha está danificada (%1)").arg(xml.errorString()));
    return rows;
}

} // namespace custos::parameters
