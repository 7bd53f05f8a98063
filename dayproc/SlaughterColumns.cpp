#include "dayproc/SlaughterColumns.h"

#include "ui/DBLabel.h"
#include "ui/RecordPanel.h"
#include "dayproc/SummaryCells.h"

#include <QLabel>

namespace custos::dayproc {

namespace {

constexpr int gap = 1;
constexpr int unitWidth = 30;
// The index of the line a cell of a caption or totals column belongs to.
const char* const lineProperty = "slaughterLine";

int lineTop(int line)
{
    return line * slaughterLineHeight + gap;
}

QRect lineRect(int line, int left, int width)
{
    // The height is one line less the gap, which leaves a 1-pixel seam between neighbouring lines.
    return QRect(left, lineTop(line), width, slaughterLineHeight - gap);
}

void markLine(QWidget* cell, int line)
{
    cell->setProperty(lineProperty, line);
}

QColor backgroundOf(const SlaughterLine& line, SlaughterColumn column)
{
    return column == SlaughterColumn::Day ? line.background : line.accumulatedBackground;
}

} // namespace

QWidget* buildCaptionColumn(QWidget* parent, const SlaughterLines& lines, int width)
{
    auto* column = new QWidget(parent);
    for (int i = 0; i < int(lines.lines.size()); ++i) {
        const SlaughterLine& line = lines.lines[std::size_t(i)];
        QLabel* caption = captionCell(column, line.caption, line.background);
        caption->setGeometry(lineRect(i + 1, 0, width - gap));
        markLine(caption, i);
    }
    // The height covers the header line plus each list line: (n+1)*20.
    column->setFixedSize(width, int(lines.lines.size() + 1) * slaughterLineHeight);
    return column;
}

void addSpeciesItems(ui::RecordPanel* panel, const SlaughterLines& lines, SlaughterColumn column)
{
    const QColor header = column == SlaughterColumn::Day ? lines.dayHeader : lines.accumulatedHeader;
    // Items get width 0 with fillWidth set, which leaves their width to the panel's column.
    ui::RecordPanel::Item species = boundItem(QStringLiteral("GENERO"), lineRect(0, gap, 0), header);
    species.fillWidth = true;
    species.alignment = Qt::AlignCenter;
    species.bold = true;
    panel->addItem(species);
    for (int i = 0; i < int(lines.lines.size()); ++i) {
        const SlaughterLine& line = lines.lines[std::size_t(i)];
        ui::RecordPanel::Item item = boundItem(line.field, lineRect(i + 1, gap, 0), backgroundOf(line, column));
        item.fillWidth = true;
        panel->addItem(item);
    }
}

QWidget* buildTotalsColumn(QWidget* parent, SourceBindings& bindings, const QString& sourceName,
                           const SlaughterLines& lines, SlaughterColumn column, int width)
{
    auto* totals = new QWidget(parent);
    const bool day = column == SlaughterColumn::Day;
    QLabel* header = headerCell(totals, day ? QStringLiteral("TOTAL") : QStringLiteral("ACUMULADO"),
                                day ? lines.dayHeader : lines.accumulatedHeader);
    header->setGeometry(lineRect(0, gap, width - 2 * gap));
    for (int i = 0; i < int(lines.lines.size()); ++i) {
        const SlaughterLine& line = lines.lines[std::size_t(i)];
        const QColor background = backgroundOf(line, column);
        const QString field = day ? line.total : line.accumulatedTotal;
        // A line with a unit gives 30 pixels to it; e.g. width 100 leaves 68 for the value.
        const int valueWidth = line.unit.isEmpty() ? width - 2 * gap : width - 2 * gap - unitWidth;
        // An empty total field gives a blank cell in the line's colour instead of a bound value.
        QLabel* value = field.isEmpty() ? unitCell(totals, QString(), background)
                                        : valueCell(totals, bindings, sourceName, field, background, true);
        value->setGeometry(lineRect(i + 1, gap, valueWidth));
        markLine(value, i);
        if (!line.unit.isEmpty()) {
            QLabel* unit = unitCell(totals, line.unit, background);
            unit->setGeometry(lineRect(i + 1, gap + valueWidth, unitWidth));
            markLine(unit, i);
        }
    }
    totals->setFixedSize(width, int(lines.lines.size() + 1) * slaughterLineHeight);
    return totals;
}

int showLines(const SlaughterLines& lines, const QString& hiddenLine, std::initializer_list<QWidget*> columns,
              std::initializer_list<ui::RecordPanel*> panels)
{
    const auto isShown = [&](std::size_t i) { return hiddenLine.isEmpty() || lines.lines[i].name != hiddenLine; };
    // The place of each line among the shown ones, the header line first.
    std::vector<int> place(lines.lines.size());
    // shown starts at 1 for the header. Each entry takes the current place, and the place moves on
    // only when the entry is shown, so a hidden entry shares its place with the next one but is
    // made invisible. E.g. for entries A, B and C with B hidden, the places are 1, 2 and 2.
    int shown = 1;
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        place[i] = shown;
        shown += isShown(i);
    }
    for (const QWidget* column : columns) {
        for (QWidget* cell : column->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QVariant line = cell->property(lineProperty);
            // Children without the line property, such as the totals header, stay where they are.
            if (!line.isValid())
                continue;
            const auto i = std::size_t(line.toInt());
            cell->move(cell->x(), lineTop(place[i]));
            cell->setVisible(isShown(i));
        }
    }
    for (ui::RecordPanel* panel : panels) {
        for (std::size_t i = 0; i < lines.lines.size(); ++i) {
            // Panel items are found by each line's field; the GENERO header item is not touched.
            panel->setItemTop(lines.lines[i].field, lineTop(place[i]));
            panel->setItemVisible(lines.lines[i].field, isShown(i));
        }
    }
    // The header plus the shown lines, each 20 pixels; e.g. three entries with one hidden give
    // 3*20 = 60.
    return shown * slaughterLineHeight;
}

} // namespace custos::dayproc
