// A .csv file as rows of texts: fields between ";" (or "," when the first line has no ";"),
// quoted with "" where they hold the separator, UTF-8 with or without its byte order mark.
#include "parameters/SheetReader.h"

#include "server/OperationError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace custos::parameters {

namespace {

// Splits one line at the separator, except where the separator sits inside quotes. A double quote
// opens or closes quoting, and two quotes inside quoting give one literal quote. For example,
// a;"b;""c""" gives a and b;"c". The field after the last separator is always added, so an empty
// line gives one empty field.
QStringList fieldsOf(const QString& line, QChar separator)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

} // namespace

std::vector<SheetRow> readCsv(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw server::OperationError(
            QStringLiteral("Não foi possível ler o arquivo %1: %2.").arg(QFileInfo(path).fileName(), file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(u'\n');
    // The separator is chosen once, from the first line only, even when that line is blank; an
    // empty file still has one line after split, so lines is never empty here.
    const QChar separator = lines.isEmpty() || lines.first().contains(u';') ? u';' : u',';
    std::vector<SheetRow> rows;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Blank lines are skipped but still counted, so a row's number stays its 1-based line in
        // the file: after a blank second line, the third line is still numbered 3.
        if (line.trimmed().isEmpty())
            continue;
        SheetRow row{int(i) + 1, {}};
        for (const QString& field : fieldsOf(line, separator))
            row.cells.emplace_back(field.trimmed());
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace custos::parameters
