#pragma once
// A PDF read back by poppler's pdftotext, never by the program's own code: the text of every
// page in the order it was drawn, and the words with their boxes and the pages' sizes. And the
// check that a printed grid's lines are all in the text, in order, as the grid shows them.

#include "ui/grid/ExportView.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <stdexcept>
#include <vector>

namespace custos::test {

inline QByteArray runPdftotext(const QStringList& arguments)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), arguments);
    if (!reader.waitForFinished(120000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        throw std::runtime_error("pdftotext failed: " + reader.readAllStandardError().toStdString());
    return reader.readAllStandardOutput();
}

// The pages' text, form feed between pages, in the order it was drawn.
inline QStringList pdfPages(const QString& fileName)
{
    QStringList pages = QString::fromUtf8(runPdftotext({QStringLiteral("-raw"), fileName, QStringLiteral("-")}))
                            .split(QChar(u'\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

struct PdfWord
{
    int page = 0;
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct PdfWords
{
    std::vector<QSizeF> pages;
    std::vector<PdfWord> words;
};

inline PdfWords pdfWords(const QString& fileName)
{
    const QString html = QString::fromUtf8(runPdftotext({QStringLiteral("-bbox"), fileName, QStringLiteral("-")}));
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"));
    PdfWords out;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty())
            out.pages.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
        else
            out.words.push_back({int(out.pages.size()) - 1, m.captured(7), m.captured(3).toDouble(), m.captured(4).toDouble(),
                                 m.captured(5).toDouble(), m.captured(6).toDouble()});
    }
    return out;
}

// Without spaces, ligatures as their letters.
inline QString withoutSpaces(QString text)
{
    text = text.normalized(QString::NormalizationForm_KC);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The first text of the view's lines (group texts, cell texts, sums, as shown) not found in
// text after the one before it, with where it was wanted; empty when every one is there in
// order. Spaces do not count: a reader may split or join words.
inline QString missingLine(const QString& text, const grid::ExportView& view)
{
    const QString printed = withoutSpaces(text);
    qsizetype at = 0;
    QString missing;
    const auto find = [&](const QString& wanted, int line) {
        const QString w = withoutSpaces(wanted);
        if (w.isEmpty() || !missing.isEmpty())
            return;
        const qsizetype found = printed.indexOf(w, at);
        if (found < 0)
            missing = QStringLiteral("line %1: \"%2\"").arg(line).arg(wanted);
        else
            at = found + w.size();
    };
    int index = 0;
    view.forEachLine([&](const grid::ExportLine& line) {
        find(line.groupText, index);
        for (const grid::ExportCell& cell : line.cells)
            find(cell.text, index);
        ++index;
    });
    return missing;
}

} // namespace custos::test
