/*
 * Builds the cattle slaughter tab: a title band, an upper part with a caption column beside a day
 * block and an accumulated block, and a by-product block below it. cattleLines yields one list of
 * lines, and the caption column, both repeating panels and both totals columns are all built from
 * it. The constructor keeps that list in m_lines so setAproveitamentoVisible can later hide the
 * Aproveitamento line in all five parts at once. The constructor sets no widths: placeBlocks and
 * placeGrids position the blocks and their inner panels using the upper part's current height, so
 * they must run again after that height changes. Every panel is tied to its data source through
 * the shared SourceBindings.
 */
#include "dayproc/TabAbateBovinos.h"

#include "dayproc/ClickLabel.h"
#include "ui/RecordPanel.h"
#include "dayproc/ResultBlock.h"
#include "dayproc/SlaughterColumns.h"
#include "dayproc/SourceBindings.h"
#include "dayproc/SummaryCells.h"

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace custos::dayproc {

namespace {

// The name that setAproveitamentoVisible passes to showLines as the line to hide, so it must match
// the name cattleLines gives that line.
const QString aproveitamento = QStringLiteral("Aproveitamento");

// Both colour members get the same background, the field name fills both field members, and the
// total name fills both total members, so a line looks and reads the same in the day and
// accumulated columns unless changed afterwards.
SlaughterLine line(const char* caption, const char* field, const char* total, const QColor& background = colours::cell,
                   const char* unit = "")
{
    // Field and total names are plain Latin-1; captions and units go through UTF-8 because they
    // carry accented letters such as "Cabeças".
    const QString t = QString::fromLatin1(total);
    return SlaughterLine{QString::fromLatin1(field), QString::fromUtf8(caption), background, background,
                         QString::fromLatin1(field), t, t, QString::fromUtf8(unit)};
}

SlaughterLines cattleLines()
{
    // Built with an empty total and then given its own name and only an accumulated total field,
    // so its day total stays empty while T_VALOR_APROVEITAMENTO_CB fills the accumulated one.
    SlaughterLine aproveitamentoLine = line("Aproveitamento(-)", "VALOR_APROVEITAMENTO_CB", "");
    aproveitamentoLine.name = aproveitamento;
    aproveitamentoLine.accumulatedTotal = QStringLiteral("T_VALOR_APROVEITAMENTO_CB");
    // Lines appear in this order from the top. There are 14 of them, so the upper part starts (14
    // + 1) line heights tall plus the scroll bar room. The last three have no caption and tell
    // apart only by their units "Cb", "@" and "Kg".
    return SlaughterLines{colours::dayHeader, colours::accumulatedHeader, {
        line("Cabeças", "CABECAS", "T_CABECAS"),
        line("Peso Total", "PESO", "T_PESO"),
        line("Kg / Cabeça", "PESO_CABECA", "T_PESO_CABECA"),
        line("@ / Cabeça", "ARROBA_CABECA", "T_ARROBA_CABECA"),
        line("Total Compra", "VALOR_COMPRA", "T_VALOR_COMPRA"),
        line("Créditos", "CREDITOS", "T_CREDITOS"),
        line("Compra Líquida", "LIQUIDO_COMPRA", "T_LIQUIDO_COMPRA", colours::netPurchase),
        line("Comissão", "VALOR_COMISSAO_CB", "T_VALOR_COMISSAO_CB"),
        line("Frete", "VALOR_FRETE_CB", "T_VALOR_FRETE_CB"),
        aproveitamentoLine,
        line("Total", "CUSTO_TOTAL", "T_CUSTO_TOTAL"),
        line("", "VALOR_COMPRA_CB", "T_VALOR_COMPRA_CB", colours::dayHeader, "Cb"),
        line("", "VALOR_COMPRA_ARR", "T_VALOR_COMPRA_ARR", colours::dayHeader, "@"),
        line("", "VALOR_COMPRA_KG", "T_VALOR_COMPRA_KG", colours::dayHeader, "Kg"),
    }};
}

// Makes a horizontal RecordPanel, fills it with the items of every line for the given column, and
// registers it with bindings under the source name.
ui::RecordPanel* speciesPanel(QWidget* parent, const char* name, SourceBindings& bindings, const char* source,
                              const SlaughterLines& lines, SlaughterColumn column)
{
    auto* panel = new ui::RecordPanel(ui::RecordPanel::Orientation::Horizontal, parent);
    panel->setObjectName(QString::fromLatin1(name));
    addSpeciesItems(panel, lines, column);
    bindings.add(panel, QString::fromLatin1(source));
    return panel;
}

// The one-line summary over DTS_AbateProduto and the detailed five-row block over
// DTS_Abate_Produto_Nivel2 are stacked left-aligned. Their widgets go back through panel230 and
// panel232 so the tab can hand them out.
QWidget* byProductBlock(QWidget* parent, SourceBindings& bindings, QWidget*& panel230, QWidget*& panel232)
{
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("Panel306"));
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 4, 0, 0);

    ResultBlockSpec oneLine;
    oneLine.source = QStringLiteral("DTS_AbateProduto");
    oneLine.totalsCaption = QStringLiteral("Miúdos e \nSubprodutos");
    // This block repeats TOTAL_ and RESULTADO_GERAL for both field pairs, while the detailed block
    // below uses GERAL_ and GERAL_RESULTADO for its second pair.
    oneLine.columns = productColumns(QStringLiteral("Produção"), colours::dayHeader,
                                     {QStringLiteral("TOTAL_"), QStringLiteral("RESULTADO_GERAL"),
                                      QStringLiteral("TOTAL_"), QStringLiteral("RESULTADO_GERAL")});
    panel230 = buildResultBlock(block, bindings, oneLine).widget;
    // Renamed after buildResultBlock returns, so this name replaces whatever name the builder
    // gave.
    panel230->setObjectName(QStringLiteral("Panel230"));
    layout->addWidget(panel230, 0, Qt::AlignLeft);

    ResultBlockSpec detailed;
    detailed.source = QStringLiteral("DTS_Abate_Produto_Nivel2");
    detailed.panelName = QStringLiteral("DBGrdDetalhado");
    detailed.rowsAreaName = QStringLiteral("Panel_DBGrdDetalhado");
    detailed.nameField = QStringLiteral("DESCRICAO_GRUPO");
    detailed.nameItem = QStringLiteral("DESCRICAO_GRUPO");
    detailed.rows = 5;
    detailed.columns = productColumns(QStringLiteral("Produção"), colours::dayHeader,
                                      {QStringLiteral("TOTAL_"), QStringLiteral("RESULTADO_GERAL"),
                                       QStringLiteral("GERAL_"), QStringLiteral("GERAL_RESULTADO")});
    QWidget* content = buildResultBlock(block, bindings, detailed).widget;
    // Panel232 is the frame around the detailed block, not the block's own widget.
    panel232 = framedBlock(block, QStringLiteral("Panel232"), QStringLiteral("Resumo Geral do Abate"), content);
    layout->addWidget(panel232, 0, Qt::AlignLeft);
    return block;
}

} // namespace

// m_scrollBarHeight is measured once from a temporary horizontal scroll bar's size hint, plus one
// pixel; m_lines is declared first, so it is ready before the body runs.
TabAbateBovinos::TabAbateBovinos(SourceBindings& bindings, QWidget* parent)
    : QWidget(parent), m_lines(cattleLines()), m_scrollBarHeight(QScrollBar(Qt::Horizontal).sizeHint().height() + 1)
{
    setObjectName(QStringLiteral("TabSheet_AbateBovinos"));
    QWidget* page = scrollingPage(this);
    const SlaughterLines& lines = m_lines;

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_Panel241 = titleBand(page, QStringLiteral("Panel241"),
                           QStringLiteral("Análise de Resultado do Abate de Bovinos do dia "));
    layout->addWidget(m_Panel241);

    m_Panel149 = new QWidget(page);
    m_Panel149->setObjectName(QStringLiteral("Panel149"));
    // With an Ignored horizontal policy the window alone decides the width, while the height stays
    // as computed below.
    m_Panel149->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // One line height more than the line count, e.g. 14 lines give 15 line heights before the
    // scroll bar room is added.
    const int linesHeight = int(lines.lines.size() + 1) * slaughterLineHeight;
    m_Panel149->setFixedHeight(linesHeight + m_scrollBarHeight);
    layout->addWidget(m_Panel149);

    m_Panel165 = buildCaptionColumn(m_Panel149, lines, captionWidth);
    m_Panel165->setObjectName(QStringLiteral("Panel165"));
    m_Label38 = new ClickLabel(QStringLiteral("Label38"), QStringLiteral("Mais detalhes..."), m_Panel165);
    // The link covers the top slot of the caption column, one line high and as wide as the column
    // (111).
    m_Label38->setGeometry(0, 0, captionWidth, slaughterLineHeight);

    // Panel337 and Panel209 sit in Panel149 with no layout, so only placeBlocks gives them
    // position and size.
    m_Panel337 = new QWidget(m_Panel149);
    m_Panel337->setObjectName(QStringLiteral("Panel337"));
    m_DBCtrlGrid5 = speciesPanel(m_Panel337, "DBCtrlGrid5", bindings, "DTS_Abate", lines, SlaughterColumn::Day);
    // The day totals column is 124 wide and starts at x 0; placeGrids moves it to the right edge
    // of DBCtrlGrid5.
    m_dayTotals = buildTotalsColumn(m_Panel337, bindings, QStringLiteral("DTS_Abate"), lines, SlaughterColumn::Day,
                                    dayTotalsWidth);

    m_Panel209 = new QWidget(m_Panel149);
    m_Panel209->setObjectName(QStringLiteral("Panel209"));
    m_DBCtrlGrid6 = speciesPanel(m_Panel209, "DBCtrlGrid6", bindings, "DTS_AbateAcumulado", lines,
                                 SlaughterColumn::Accumulated);
    m_accumulatedTotals = buildTotalsColumn(m_Panel209, bindings, QStringLiteral("DTS_AbateAcumulado"), lines,
                                            SlaughterColumn::Accumulated, accumulatedTotalsWidth);

    // Also stores the one-line and detailed blocks in m_Panel230 and m_Panel232 through the
    // reference parameters.
    m_Panel306 = byProductBlock(page, bindings, m_Panel230, m_Panel232);
    layout->addWidget(m_Panel306, 0, Qt::AlignLeft);
    // The trailing stretch keeps the blocks at the top when the page is taller than they are.
    layout->addStretch(1);
}

void TabAbateBovinos::setAproveitamentoVisible(bool visible)
{
    // An empty name shows every line and "Aproveitamento" hides that one. showLines applies the
    // choice to the caption column, both totals columns and both repeating panels, and returns the
    // height the lines now take. The scroll bar room is added back as in the constructor.
    const int height = showLines(m_lines, visible ? QString() : aproveitamento,
                                 {m_Panel165, m_dayTotals, m_accumulatedTotals}, {m_DBCtrlGrid5, m_DBCtrlGrid6});
    m_Panel149->setFixedHeight(height + m_scrollBarHeight);
}

void TabAbateBovinos::placeBlocks(int dayWidth, int accumulatedWidth)
{
    // The height is read back from Panel149, so this must follow any setAproveitamentoVisible call
    // to keep the blocks in step.
    const int height = m_Panel149->height();
    m_Panel165->move(0, 0);
    m_Panel337->setGeometry(captionWidth, 0, std::max(0, dayWidth), height);
    // For example, dayWidth 300 and accumulatedWidth 200 put the day block at x 111, 300 wide, and
    // the accumulated block at x 411, 200 wide. A negative width counts as 0, so the next block
    // then starts where the previous one would have.
    m_Panel209->setGeometry(captionWidth + std::max(0, dayWidth), 0, std::max(0, accumulatedWidth), height);
}

void TabAbateBovinos::placeGrids(int dayGridWidth, int accumulatedGridWidth)
{
    const int height = m_Panel149->height();
    const int day = std::max(0, dayGridWidth);
    const int accumulated = std::max(0, accumulatedGridWidth);
    // Each repeating panel starts at x 0 of its block, and its totals column moves to the panel's
    // right edge. For example, dayGridWidth 250 puts the day totals at x 250; a negative width
    // puts them at x 0.
    m_DBCtrlGrid5->setGeometry(0, 0, day, height);
    m_dayTotals->move(day, 0);
    m_DBCtrlGrid6->setGeometry(0, 0, accumulated, height);
    m_accumulatedTotals->move(accumulated, 0);
}

} // namespace custos::dayproc
