/*
 * Builds a result block: a fixed-width widget that stacks a header row of coloured column
 * headings, an optional repeating record panel with each row's name and values, and a two-line
 * totals strip. A 190-pixel name column comes first, then columns of 118 pixels, and each value
 * shares its cell with a 30-pixel unit. The panel and the totals labels are bound through
 * SourceBindings to the same source named in the spec. setRows resizes the panel afterwards, and
 * productColumns makes the usual columns (weight, revenue, cost, taxes, expenses, result) from
 * prefixes for the field names.
 */
#include "dayproc/ResultBlock.h"

#include "ui/DBLabel.h"
#include "ui/RecordPanel.h"
#include "dayproc/SourceBindings.h"
#include "dayproc/SummaryCells.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace custos::dayproc {

namespace {

constexpr int nameWidth = 190;
constexpr int columnWidth = 118;
constexpr int headerHeight = 22;
constexpr int lineHeight = 20;
constexpr int unitWidth = 30;
constexpr int gap = 1;
constexpr int scrollBarWidth = 16;

const QString perKg = QStringLiteral("/ Kg");
const QString kg = QStringLiteral("Kg");

int columnLeft(int column)
{
    // E.g. column 2 starts at 190 + 2*118 = 426 pixels.
    return nameWidth + column * columnWidth;
}

// The unit after a value: "Kg" after the weight, "/ Kg" after the per-kilogram values.
QString unitOf(const ResultColumn& column, bool perKgLine)
{
    // A column without a per-kilogram field shows Kg after its amount and nothing on the
    // per-kilogram line; a column with one shows nothing after the amount and "/ Kg" after the
    // per-kilogram value.
    if (column.rowPerKg.isEmpty())
        return perKgLine ? QString() : kg;
    return perKgLine ? perKg : QString();
}

void addRowItems(ui::RecordPanel* panel, const ResultBlockSpec& spec)
{
    ui::RecordPanel::Item name = boundItem(spec.nameField, QRect(gap, gap, nameWidth - 2 * gap, resultRowHeight - 2 * gap));
    name.name = spec.nameItem;
    name.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    name.bold = true;
    name.clickable = spec.nameClickable;
    // A clickable name is drawn in blue, any other in navy.
    name.color = spec.nameClickable ? QColor(Qt::blue) : colours::navy;
    panel->addItem(name);
    for (int c = 0; c < int(spec.columns.size()); ++c) {
        const ResultColumn& column = spec.columns[std::size_t(c)];
        const int left = columnLeft(c) + gap;
        // 118 - 2 - 30 = 86 pixels for the value; the rest holds the unit.
        const int valueWidth = columnWidth - 2 * gap - unitWidth;
        // The background item, named after the value field with _FUNDO, spans both text lines of
        // the cell: 40 pixels high from y 4.
        panel->addItem(fixedItem(column.rowValue + QStringLiteral("_FUNDO"), QString(),
                                 QRect(left, 4, columnWidth - 2 * gap, 2 * lineHeight)));
        panel->addItem(boundItem(column.rowValue, QRect(left, 4, valueWidth, lineHeight)));
        // A weight-style column has one line with a fixed Kg; any other adds a second line with
        // its per-kilogram value.
        if (column.rowPerKg.isEmpty()) {
            panel->addItem(fixedItem(column.rowValue + QStringLiteral("_UNIDADE"), kg,
                                     QRect(left + valueWidth, 4, unitWidth, lineHeight)));
        } else {
            panel->addItem(boundItem(column.rowPerKg, QRect(left, 4 + lineHeight, valueWidth, lineHeight)));
            panel->addItem(fixedItem(column.rowPerKg + QStringLiteral("_UNIDADE"), perKg,
                                     QRect(left + valueWidth, 4 + lineHeight, unitWidth, lineHeight)));
        }
    }
}

// One line of the totals strip: the amount (or the per-kilogram value) of each column.
void addTotalsLine(QWidget* strip, SourceBindings& bindings, const ResultBlockSpec& spec, int top, bool perKgLine)
{
    for (int c = 0; c < int(spec.columns.size()); ++c) {
        const ResultColumn& column = spec.columns[std::size_t(c)];
        const QString field = perKgLine ? column.sumPerKg : column.sumValue;
        const int left = columnLeft(c) + gap;
        const int valueWidth = columnWidth - 2 * gap - unitWidth;
        // An empty field name gives a blank cell across the whole column, so the column's colour
        // still shows.
        if (field.isEmpty()) {
            QLabel* blank = unitCell(strip, QString(), column.colour);
            blank->setGeometry(left, top, columnWidth - 2 * gap, lineHeight);
            continue;
        }
        ui::DBLabel* value = valueCell(strip, bindings, spec.source, field, column.colour, true);
        value->setGeometry(left, top, valueWidth, lineHeight);
        QLabel* unit = unitCell(strip, unitOf(column, perKgLine), column.colour);
        unit->setGeometry(left + valueWidth, top, unitWidth, lineHeight);
    }
}

} // namespace

ResultBlock buildResultBlock(QWidget* parent, SourceBindings& bindings, const ResultBlockSpec& spec)
{
    // The name column, every value column and 16 pixels for a scroll bar; e.g. six columns give
    // 190+6*118+16 = 914.
    const int width = columnLeft(int(spec.columns.size())) + scrollBarWidth;
    ResultBlock block;
    block.widget = new QWidget(parent);
    block.widget->setFixedWidth(width);
    auto* layout = new QVBoxLayout(block.widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(gap);

    auto* headers = new QWidget(block.widget);
    headers->setFixedHeight(headerHeight);
    for (int c = 0; c < int(spec.columns.size()); ++c) {
        const ResultColumn& column = spec.columns[std::size_t(c)];
        QLabel* header = headerCell(headers, column.header, column.colour);
        header->setGeometry(columnLeft(c) + gap, 0, columnWidth - 2 * gap, headerHeight);
    }
    layout->addWidget(headers);

    // Without a panel name the block has headers and totals only, and no rows area or panel is
    // built.
    if (!spec.panelName.isEmpty()) {
        block.rowsArea = new QWidget(block.widget);
        block.rowsArea->setObjectName(spec.rowsAreaName);
        block.rows = new ui::RecordPanel(ui::RecordPanel::Orientation::Vertical, block.rowsArea);
        block.rows->setObjectName(spec.panelName);
        block.rows->setCellExtent(resultRowHeight);
        addRowItems(block.rows, spec);
        // The panel is registered with the bindings so that it shows the spec's source.
        bindings.add(block.rows, spec.source);
        // setRows uses block.rows and block.widget, so both must be set first, as they are just
        // above.
        setRows(block, spec.rows);
        // A stretching rows area takes the layout's spare height; otherwise it is fixed at the row
        // count times the row height.
        if (spec.stretchRows)
            layout->addWidget(block.rowsArea, 1);
        else {
            block.rowsArea->setFixedHeight(spec.rows * resultRowHeight);
            layout->addWidget(block.rowsArea);
        }
    }

    block.totals = new QWidget(block.widget);
    // Two 20-pixel lines with a 1-pixel gap between them: 41 pixels.
    const int totalsHeight = 2 * lineHeight + gap;
    block.totals->setFixedHeight(totalsHeight);
    if (!spec.totalsCaption.isEmpty()) {
        QLabel* caption = captionCell(block.totals, spec.totalsCaption, colours::cell);
        caption->setGeometry(gap, 0, nameWidth - 2 * gap, totalsHeight);
    }
    addTotalsLine(block.totals, bindings, spec, 0, false);
    // The second line starts one gap below the first and holds the per-kilogram totals.
    addTotalsLine(block.totals, bindings, spec, lineHeight + gap, true);
    layout->addWidget(block.totals);
    // A block that does not stretch is fixed at the height its layout asks for.
    if (!spec.stretchRows)
        block.widget->setFixedHeight(layout->sizeHint().height());
    return block;
}

void setRows(const ResultBlock& block, int rows)
{
    block.rows->setPageCount(rows);
    // std::max keeps the panel at least one row high when rows is 0, while the page count takes
    // rows unchanged.
    block.rows->setGeometry(0, 0, block.widget->width(), std::max(1, rows) * resultRowHeight);
}

std::vector<ResultColumn> productColumns(const QString& weightHeader, const QColor& sectionColour,
                                         const ProductFieldNames& names)
{
    // Each paired column reads rowPrefix+stem and its _KG variant for the rows, and sumPrefix+stem
    // and its _KG variant for the totals; e.g. a row prefix R_ with stem CUSTO gives R_CUSTO and
    // R_CUSTO_KG.
    auto pair = [&](const char* header, const QColor& colour, const char* stem) {
        const QString s = QString::fromLatin1(stem);
        return ResultColumn{QString::fromUtf8(header), colour,
                            names.rowPrefix + s, names.rowPrefix + s + QStringLiteral("_KG"),
                            names.sumPrefix + s, names.sumPrefix + s + QStringLiteral("_KG")};
    };
    // The weight column has no per-kilogram fields, so it shows a single Kg line; the result
    // column uses names.rowResult and names.sumResult as whole field names, not as prefixes.
    return {
        ResultColumn{weightHeader, colours::accumulatedHeader, names.rowPrefix + QStringLiteral("PESO"), QString(),
                     names.sumPrefix + QStringLiteral("PESO"), QString()},
        pair("Receita", sectionColour, "RECEITA"),
        pair("Custo", sectionColour, "CUSTO"),
        pair("Impostos", colours::taxExpense, "IMPOSTOS"),
        pair("Despesas", colours::taxExpense, "DESPESAS"),
        ResultColumn{QStringLiteral("RESULTADO"), sectionColour, names.rowResult,
                     names.rowResult + QStringLiteral("_KG"), names.sumResult,
                     names.sumResult + QStringLiteral("_KG")},
    };
}

} // namespace custos::dayproc
