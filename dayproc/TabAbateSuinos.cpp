/*
 * Builds the pig slaughter tab, which fixes its own geometry instead of leaving widths to the
 * window. A caption column, the day totals and a six-column day panel are placed side by side at
 * fixed x offsets. An accumulated block (a split strip, a three-column panel and its totals) goes
 * at accumulatedLeft and is raised above them. Every part is built from the single list pigLines
 * returns. The day parts bind to DTS_Abate and the accumulated parts to DTS_AbateAcumulado. One
 * height is computed from the line count and a scroll bar and shared by all panels.
 */
#include "dayproc/TabAbateSuinos.h"

#include "dayproc/ClickLabel.h"
#include "ui/RecordPanel.h"
#include "dayproc/SlaughterColumns.h"
#include "dayproc/SourceBindings.h"
#include "dayproc/SummaryCells.h"

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace custos::dayproc {

namespace {

// Pixel widths for the fixed placement below; each species column is 106 wide, so six day columns
// span 636 and three accumulated columns span 318.
constexpr int captionWidth = 111;
constexpr int totalsWidth = 124;
constexpr int speciesWidth = 106;
constexpr int dayColumns = 6;
constexpr int accumulatedColumns = 3;
// Width of the strip left of the accumulated panel; the panel and its totals are shifted right by
// it.
constexpr int splitWidth = 9;

// Unlike the cattle helper, the unit comes before the colours, and the day and accumulated
// backgrounds can differ.
SlaughterLine line(const char* caption, const char* field, const char* total, const char* unit = "",
                   const QColor& background = colours::cell, const QColor& accumulated = colours::cell)
{
    const QString t = QString::fromLatin1(total);
    return SlaughterLine{QString::fromLatin1(field), QString::fromUtf8(caption), background, accumulated,
                         QString::fromLatin1(field), t, t, QString::fromUtf8(unit)};
}

// The three slaughtered-weight lines use pigWeight in both columns.
SlaughterLine weight(const char* caption, const char* field, const char* total)
{
    return line(caption, field, total, "", colours::pigWeight, colours::pigWeight);
}

// Caption-less per-unit lines: plain in the day column, silver in the accumulated one.
SlaughterLine silverInAccumulated(const char* field, const char* total, const char* unit)
{
    return line("", field, total, unit, colours::cell, colours::silver);
}

// Total lines use the day header colour in both columns.
SlaughterLine total(const char* caption, const char* field, const char* totalField, const char* unit)
{
    return line(caption, field, totalField, unit, colours::dayHeader, colours::dayHeader);
}

SlaughterLines pigLines()
{
    // There are 22 lines, so the body is 23 line heights tall plus the scroll bar height and one
    // pixel. "(-)" and "(=)" in the unit slot mark the credit and net lines.
    return SlaughterLines{colours::dayHeader, colours::accumulatedHeader, {
        line("Peso Vivo", "PESO_VIVO", "T_PESO_VIVO"),
        line("Cabeças", "CABECAS_VIVO", "T_CABECAS_VIVO"),
        line("Kg / Cabeça", "PESO_VIVO_CABECA", "T_PESO_VIVO_CABECA"),
        weight("Peso Abatido", "PESO", "T_PESO"),
        weight("Cabeças", "CABECAS", "T_CABECAS"),
        weight("Kg / Cabeça", "PESO_CABECA", "T_PESO_CABECA"),
        line("Valor Compra", "VALOR_COMPRA", "T_VALOR_COMPRA"),
        line("Créd. Impostos", "CREDITOS", "T_CREDITOS", "(-)"),
        line("Líquido", "LIQUIDO_COMPRA", "T_LIQUIDO_COMPRA", "(=)"),
        silverInAccumulated("VALOR_COMPRA_CB", "T_VALOR_COMPRA_CB", "/ Cb"),
        silverInAccumulated("VALOR_COMPRA_KG", "T_VALOR_COMPRA_KG", "/ Kg"),
        line("Comissão", "VALOR_COMISSAO_CB", "T_VALOR_COMISSAO_CB"),
        line("Frete", "VALOR_FRETE_CB", "T_VALOR_FRETE_CB"),
        silverInAccumulated("SUBTOTAL_A_CB", "T_SUBTOTAL_A_CB", "/ Cb"),
        silverInAccumulated("SUBTOTAL_A_KG", "T_SUBTOTAL_A_KG", "/ Kg"),
        line("M.O.", "VALOR_MOD_CB", "T_VALOR_MOD_CB"),
        line("G.G.", "VALOR_CIF_CB", "T_VALOR_CIF_CB"),
        silverInAccumulated("SUBTOTAL_B_CB", "T_SUBTOTAL_B_CB", "/ Cb"),
        silverInAccumulated("SUBTOTAL_B_KG", "T_SUBTOTAL_B_KG", "/ Kg"),
        line("Aproveitamento", "VALOR_APROVEITAMENTO_CB", "T_VALOR_APROVEITAMENTO_CB", "(-)"),
        total("Total", "CUSTO_TOTAL_CB", "T_CUSTO_TOTAL_CB", "/ Cb"),
        total("", "CUSTO_TOTAL_KG", "T_CUSTO_TOTAL_KG", "/ Kg"),
    }};
}

// Beyond the cattle version, this sets the cell extent to 106, the page count to columns, and the
// size to columns * 106 by height; six columns give a 636-wide panel.
ui::RecordPanel* speciesPanel(QWidget* parent, const char* name, SourceBindings& bindings, const char* source,
                              const SlaughterLines& lines, SlaughterColumn column, int columns, int height)
{
    auto* panel = new ui::RecordPanel(ui::RecordPanel::Orientation::Horizontal, parent);
    panel->setObjectName(QString::fromLatin1(name));
    addSpeciesItems(panel, lines, column);
    panel->setCellExtent(speciesWidth);
    panel->setPageCount(columns);
    panel->resize(columns * speciesWidth, height);
    bindings.add(panel, QString::fromLatin1(source));
    return panel;
}

} // namespace

TabAbateSuinos::TabAbateSuinos(SourceBindings& bindings, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet_AbateSuinos"));
    QWidget* page = scrollingPage(this);
    const SlaughterLines lines = pigLines();
    // This single height serves the body, every panel and the split strip, so they all line up
    // with the caption rows.
    const int height = int(lines.lines.size() + 1) * slaughterLineHeight +
                       QScrollBar(Qt::Horizontal).sizeHint().height() + 1;

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(titleBand(page, QStringLiteral("Panel153"), QStringLiteral("Análise de Resultado do Abate de Suínos")));

    auto* body = new QWidget(page);
    body->setObjectName(QStringLiteral("Panel_AbateSuinos"));
    body->setFixedHeight(height);
    // Children are placed by hand inside body, so its height must be fixed; the width is left to
    // the window.
    body->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(body);
    layout->addStretch(1);

    QWidget* captions = buildCaptionColumn(body, lines, captionWidth);
    m_Label44 = new ClickLabel(QStringLiteral("Label44"), QStringLiteral("Mais detalhes..."), captions);
    m_Label44->setGeometry(0, 0, captionWidth, slaughterLineHeight);
    QWidget* totals = buildTotalsColumn(body, bindings, QStringLiteral("DTS_Abate"), lines, SlaughterColumn::Day,
                                        totalsWidth);
    // Totals sit at x 111, and the day panel after them at 111 + 124 = 235, ending at 871.
    totals->move(captionWidth, 0);
    m_DBCtrlGrid3 = speciesPanel(body, "DBCtrlGrid3", bindings, "DTS_Abate", lines, SlaughterColumn::Day, dayColumns,
                                 height);
    m_DBCtrlGrid3->move(captionWidth + totalsWidth, 0);

    m_Panel_AbateAcumulado = new QWidget(body);
    m_Panel_AbateAcumulado->setObjectName(QStringLiteral("Panel_AbateAcumulado"));
    // The window colour shows only because auto-fill is on, so the block paints over anything
    // beneath it.
    QPalette grey = m_Panel_AbateAcumulado->palette();
    grey.setColor(QPalette::Window, colours::pigAccumulatedBlock);
    m_Panel_AbateAcumulado->setPalette(grey);
    m_Panel_AbateAcumulado->setAutoFillBackground(true);
    auto* split = new QWidget(m_Panel_AbateAcumulado);
    split->setObjectName(QStringLiteral("Panel_Split"));
    split->setToolTip(QStringLiteral("Arraste para esquerda ou direita para conferência"));
    // Only the strip's name, tooltip and 9-pixel size are set here.
    split->setGeometry(0, 0, splitWidth, height);
    m_DBCtrlGrid4 = speciesPanel(m_Panel_AbateAcumulado, "DBCtrlGrid4", bindings, "DTS_AbateAcumulado", lines,
                                 SlaughterColumn::Accumulated, accumulatedColumns, height);
    m_DBCtrlGrid4->move(splitWidth, 0);
    QWidget* accumulatedTotals = buildTotalsColumn(m_Panel_AbateAcumulado, bindings,
                                                   QStringLiteral("DTS_AbateAcumulado"), lines,
                                                   SlaughterColumn::Accumulated, totalsWidth);
    // Inside the block the accumulated totals start at 9 + 318 = 327.
    accumulatedTotals->move(splitWidth + accumulatedColumns * speciesWidth, 0);
    // The block is 9 + 318 + 124 = 451 wide; raise puts it above the siblings built earlier
    // wherever they overlap.
    m_Panel_AbateAcumulado->setGeometry(accumulatedLeft, 0,
                                        splitWidth + accumulatedColumns * speciesWidth + totalsWidth, height);
    m_Panel_AbateAcumulado->raise();
}

} // namespace custos::dayproc
