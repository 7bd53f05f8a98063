/*
 * Builds the price table export dialog and drives it from choice to publication. The constructor
 * lays out the header, the selection buttons, the band titles over the grid, and OK and Cancel,
 * and wires the combos to their handlers. Choosing both a kind and a figure closes the product
 * list, shows or hides the base columns, reopens the price tables and refills the table chooser.
 * Picking a table moves the table list to that row, loads the product list for its targets and
 * keeps those targets. The buttons tick rows in the product list, and OK publishes the ticked
 * shown rows into the kept targets.
 */
#include "parameters/PriceTableExportForm.h"

#include "data/ClientDataSet.h"
#include "catalogue/DataModule_Custo.h"
#include "data/DataSource.h"
#include "ui/ErrorDisplay.h"
#include "data/Field.h"
#include "data/Query.h"
#include "catalogue/Areas.h"

#include "ui/grid/DataSourceRows.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridView.h"
#include "ui/MessageBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace custos::parameters {

namespace {

// This is both a kind combo item and the base band's title; ComboBox_TipoCloseUp compares the
// combo's current text with it to decide whether the base columns are shown.
const QString kTabelaBase = QStringLiteral("Tabela Base");
// These columns start hidden in buildGrid, and showBaseColumns shows or hides them together with
// the base band.
const QStringList kBaseColumns{QStringLiteral("PRECO_MEDIO"), QStringLiteral("PRECO_BASE"),
                               QStringLiteral("STATUS_BASE")};

// bandTitles later gives the label a fixed width so that it sits exactly over its columns.
QLabel* bandTitle(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background-color: #FF8000; color: white; font-weight: bold;"));
    label->setFixedHeight(18);
    return label;
}

// A field under its caption.
QVBoxLayout* captioned(const QString& caption, QWidget* field)
{
    auto* pair = new QVBoxLayout;
    pair->setSpacing(2);
    // The caption is created with the field's parent, so the field must already have one; every
    // caller creates its field with the dialog as parent.
    pair->addWidget(new QLabel(caption, field->parentWidget()));
    pair->addWidget(field);
    return pair;
}

// An edit at least as wide as its text needs, as the edit itself measures a text.
void fitText(QLineEdit* edit)
{
    // The option is filled in the same way the edit fills it for its own size hint, so the style
    // adds the same frame around the text size.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    // The edit keeps 2 pixels of its own on each side of the text, inside its margins.
    const QMargins margins = edit->textMargins() + edit->contentsMargins();
    const QSize text(edit->fontMetrics().horizontalAdvance(edit->text()) + 4 + margins.left() + margins.right(),
                     edit->fontMetrics().height());
    // For example, a text advance of 50 with zero margins gives a 54 by font-height size, which
    // the style then widens by the frame; taking the maximum with sizeHint keeps the edit at least
    // its default width.
    const int width = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, edit).width();
    edit->setMinimumWidth(std::max(width, edit->sizeHint().width()));
    edit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace

// m_list is read through m_source's member pointer, so m_source must be declared before m_list in
// the class, as it is; otherwise m_list would be bound from a moved-from or uninitialised source.
PriceTableExportForm::PriceTableExportForm(data::TDataModule_Custo& module, ExportSource source,
                                           const QString& objectName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_module(module), m_source(std::move(source)),
      m_list(module.priceTables().*m_source.productList),
      m_tableList(module.priceTables().TabelaCusto)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Exporta Tabela de Preços"));
    setFixedSize(947, 503);

    auto* layout = new QVBoxLayout(this);
    buildHeader(layout);

    auto* selection = new QHBoxLayout;
    layout->addLayout(selection);
    const struct
    {
        const char* name;
        const char* hint;
        QStyle::StandardPixmap icon;
        Marking marking;
    } buttons[] = {{"MarcarTodas", "Marcar todas", QStyle::SP_DialogApplyButton, Marking::All},
                   {"DesmarcarTodas", "Desmarcar todas", QStyle::SP_DialogDiscardButton, Marking::None},
                   {"Inverter", "Inverter", QStyle::SP_BrowserReload, Marking::Invert}};
    for (const auto& b : buttons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromUtf8(b.hint));
        button->setIcon(style()->standardIcon(b.icon));
        // The marking is copied out of the local table because the lambda outlives the constructor
        // and the array b refers to.
        const Marking marking = b.marking;
        connect(button, &QToolButton::clicked, this, [this, marking] { ui::guarded(this, [&] { mark(marking); }); });
        selection->addWidget(button);
    }
    auto* title = new QLabel(QStringLiteral("Produtos Selecionados"), this);
    title->setObjectName(QStringLiteral("Label_ProdutosSelecionados"));
    title->setStyleSheet(QStringLiteral("color: #FF8000; font-weight: bold;"));
    selection->addSpacing(12);
    selection->addWidget(title);
    selection->addStretch();

    // The grid must exist before bandTitles, which reads its column widths; the strip then goes
    // above the grid.
    buildGrid();
    layout->addWidget(bandTitles());
    layout->addWidget(m_grid, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("btnCancelar"));
    cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    // confirm closes the dialog itself with accept on every path except a failed commit of a grid
    // edit.
    connect(ok, &QPushButton::clicked, this, ui::guardedSlot(this, &PriceTableExportForm::confirm));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The kind and figure combos share one handler, so a change to either reloads the table list.
    // The table combo uses activated, which fires only on a user choice, so fillChooser resetting
    // its index does not load products.
    connect(m_tipo, &QComboBox::currentIndexChanged, this,
            ui::guardedSlot(this, &PriceTableExportForm::ComboBox_TipoCloseUp));
    connect(m_referencia, &QComboBox::currentIndexChanged, this,
            ui::guardedSlot(this, &PriceTableExportForm::ComboBox_TipoCloseUp));
    connect(m_tabela, &QComboBox::activated, this, ui::guardedSlot(this, &PriceTableExportForm::CarregaProdutos));
}

// The header's values on one line, each edit as wide as its text, and the choices on the next,
// the figure as wide as its longest item: nothing the user reads is cut off.
void PriceTableExportForm::buildHeader(QVBoxLayout* layout)
{
    auto* values = new QHBoxLayout;
    // One disabled edit per header field, for display only.
    for (const HeaderField& field : m_source.header) {
        auto* edit = new QLineEdit(field.text, this);
        edit->setObjectName(field.objectName);
        edit->setEnabled(false);
        // Sizing runs after the text is set, because fitText measures the current text.
        fitText(edit);
        values->addLayout(captioned(field.caption, edit));
    }
    values->addStretch();
    layout->addLayout(values);

    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("ComboBox_Tipo"));
    m_tipo->addItems({QStringLiteral("Tabela de Custo"), kTabelaBase});
    // No kind and no figure are chosen at first, so ComboBox_TipoCloseUp returns early until the
    // user picks both.
    m_tipo->setCurrentIndex(-1);
    m_referencia = new QComboBox(this);
    m_referencia->setObjectName(QStringLiteral("ComboBox_Referencia"));
    m_referencia->addItems(m_source.figures);
    m_referencia->setCurrentIndex(-1);
    m_referencia->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_tabela = new QComboBox(this);
    m_tabela->setObjectName(QStringLiteral("LookupComboBox_Tabela"));
    // The chooser keeps two columns, number and description, and shows the description when
    // closed. Its row order is the table list's record order, which CarregaProdutos relies on.
    auto* tables = new QStandardItemModel(0, 2, m_tabela);
    tables->setHorizontalHeaderLabels({QStringLiteral("Número"), QStringLiteral("Descrição da Tabela.")});
    m_tabela->setModel(tables);
    m_tabela->setModelColumn(1);
    m_tabela->setMinimumContentsLength(24);
    m_tabela->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With numbers listed, the popup is a tree view that shows both columns under a header;
    // otherwise the default popup shows only the description.
    if (m_source.listsTableNumbers) {
        auto* view = new QTreeView(m_tabela);
        view->setRootIsDecorated(false);
        view->setHeaderHidden(false);
        m_tabela->setView(view);
        view->header()->setStretchLastSection(true);
        view->setColumnWidth(0, 60);
    }
    auto* choices = new QHBoxLayout;
    choices->addLayout(captioned(QStringLiteral("Tipo de Tabela"), m_tipo));
    choices->addLayout(captioned(QStringLiteral("Valor Referência"), m_referencia));
    choices->addLayout(captioned(m_source.listsTableNumbers ? QStringLiteral("Tabela de Preços")
                                                            : QStringLiteral("Selecione a Tabela de Preços"),
                                 m_tabela));
    choices->addStretch();
    layout->addLayout(choices);
}

void PriceTableExportForm::buildGrid()
{
    m_grid = new grid::GridView(this);
    m_grid->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    m_grid->setRowIndicator(true);
    m_grid->setGroupByBox(false);
    m_grid->setPostImmediately(true);
    // The grid's rows come from the product list's data source, so closing or reopening that data
    // set changes what the grid shows.
    m_grid->setSource(new grid::DataSourceRows(
        &m_list.source, m_grid));
    const struct
    {
        const char* field;
        const char* caption;
        int width;
    } columns[] = {{"CODIGO_PRODUTO", "Produto", 60}, {"DESCRICAO_PRODUTO", "Descrição", 243},
                   {"CHECKBOX", "Executar", 62},      {"VALOR_REFERENCIA", "Calculado", 85},
                   {"PRECO", "Tabela", 85},           {"STATUS", "Ação", 70},
                   {"PRECO_MEDIO", "Preço Médio", 85}, {"PRECO_BASE", "Tabela", 85},
                   {"STATUS_BASE", "Ação", 70}};
    // Every column is fixed in place and read-only; only CHECKBOX is then made editable.
    for (const auto& c : columns) {
        grid::GridColumn* column = m_grid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.caption),
                                                     nullptr, c.width);
        column->setMovable(false);
        column->setReadOnly(true);
    }
    grid::GridColumn* executar = m_grid->column(QStringLiteral("CHECKBOX"));
    executar->setReadOnly(false);
    // The values 1 and 0 are the ones mark writes and tickedProducts tests for.
    executar->setCheckBox(1, 0);
    m_grid->column(QStringLiteral("VALOR_REFERENCIA"))->setContentStyle(grid::GridStyle::withBackground(QColor(0xFF, 0xFF, 0xE1)));
    for (const QString& field : kBaseColumns)
        m_grid->column(field)->setVisible(false);
}

// The orange titles over the cost columns and over the base columns.
QWidget* PriceTableExportForm::bandTitles()
{
    // Sums the current widths of the named grid columns, so it is only valid after buildGrid.
    const auto widthOf = [this](std::initializer_list<const char*> fields) {
        int width = 0;
        for (const char* f : fields)
            width += m_grid->column(QString::fromLatin1(f))->width();
        return width;
    };
    auto* strip = new QWidget(this);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_panelCusto = bandTitle(QStringLiteral("Tabela de Custo"), QStringLiteral("Panel_TabelaCusto"), strip);
    m_panelBase = bandTitle(kTabelaBase, QStringLiteral("Panel_TabelaBase"), strip);
    // The base band starts hidden, like its columns.
    m_panelBase->hide();
    // With the widths above, both bands are 85 + 85 + 70 = 240 pixels wide.
    m_panelCusto->setFixedWidth(widthOf({"VALOR_REFERENCIA", "PRECO", "STATUS"}));
    m_panelBase->setFixedWidth(widthOf({"PRECO_MEDIO", "PRECO_BASE", "STATUS_BASE"}));
    // The gap before the cost band is the grid frame plus the row indicator plus 60 + 243 + 62 =
    // 365 pixels, so the band starts over VALOR_REFERENCIA.
    layout->addSpacing(m_grid->frameWidth() + m_grid->indicatorWidth() +
                       widthOf({"CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "CHECKBOX"}));
    layout->addWidget(m_panelCusto);
    layout->addWidget(m_panelBase);
    layout->addStretch();
    return strip;
}

void PriceTableExportForm::showBaseColumns(bool shown)
{
    for (const QString& field : kBaseColumns)
        m_grid->column(field)->setVisible(shown);
    m_panelBase->setVisible(shown);
}

// Only the first show that the program itself causes closes both data sets, so the grid and
// chooser start empty whatever the shared module held. Spontaneous shows from the window system
// and later shows leave the data as it is.
void PriceTableExportForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    m_list.dataSet.close();
    m_tableList.dataSet.close();
}

void PriceTableExportForm::ComboBox_TipoCloseUp()
{
    // Closing the list first means the grid never shows products loaded for an earlier kind or
    // figure, even when the handler returns early.
    m_list.dataSet.close();
    if (m_tipo->currentIndex() < 0 || m_referencia->currentIndex() < 0)
        return;
    showBaseColumns(m_tipo->currentText() == kTabelaBase);
    // The combo index is cast straight to TableKind, so the item order in buildHeader must follow
    // that enum's order.
    openPriceTables(m_module, TableKind(m_tipo->currentIndex()));
    fillChooser();
}

void PriceTableExportForm::fillChooser()
{
    // Only the rows go: the columns stay, and with them the column the list shows (a model
    // cleared of its columns leaves the drop-down list with nothing to show, so that it opens
    // empty on a click).
    auto* model = static_cast<QStandardItemModel*>(m_tabela->model());
    model->setRowCount(0);
    const int numero = m_tableList.NUMERO().index();
    const int descricao = m_tableList.DESCRICAO().index();
    // Chooser row r holds table list record r + 1, because recNo counts from 1.
    for (int row = 0; row < m_tableList.dataSet.recordCount(); ++row)
        model->appendRow({new QStandardItem(m_tableList.dataSet.displayText(row, numero)),
                          new QStandardItem(m_tableList.dataSet.displayText(row, descricao))});
    // After a refill no table is chosen, and the user has to pick one again before products load.
    m_tabela->setCurrentIndex(-1);
}

void PriceTableExportForm::CarregaProdutos()
{
    // The table list check covers the state after showEvent closed it.
    if (m_tipo->currentIndex() < 0 || m_referencia->currentIndex() < 0 || m_tabela->currentIndex() < 0 ||
        !m_tableList.dataSet.isActive())
        return;
    // Chooser row 0 maps to record 1, and currentTargets reads the record made current here.
    m_tableList.dataSet.setRecNo(m_tabela->currentIndex() + 1);
    const PriceTargets targets = currentTargets(m_tableList);
    openProductList(m_module, m_source.listSource(), targets, m_referencia->currentIndex());
    // The targets are kept so that confirm writes into the tables the shown list was loaded for.
    m_loadedTargets = targets;
}

void PriceTableExportForm::mark(Marking marking)
{
    if (!m_list.dataSet.isActive())
        return;
    const int checkbox = m_list.CHECKBOX().index();
    std::vector<int> rows;
    // The shown rows are all gathered before any edit, so no post happens while the grid is still
    // walking them.
    m_grid->model().forEachShownRow([&](int row) { rows.push_back(row); });
    for (const int row : rows) {
        // Only an exact 1 counts as ticked; null or any other value counts as unticked.
        const bool ticked = m_list.dataSet.value(row, checkbox).toDouble() == 1;
        // All ticks every row, None unticks every row, and Invert flips each row. Rows already in
        // the wanted state are skipped, so no edit or post is made for them.
        const bool tick = marking == Marking::All || (marking == Marking::Invert && !ticked);
        if (tick == ticked)
            continue;
        // Shown row indexes are data set rows counted from 0, while recNo counts from 1.
        m_list.dataSet.setRecNo(row + 1);
        m_list.dataSet.edit();
        m_list.dataSet.setCurrentValue(checkbox, tick ? 1 : 0);
        m_list.dataSet.post();
    }
    if (!rows.empty())
        m_grid->focusFirstRow();
}

// Only rows the grid shows are counted, so a user filter hides rows from publication; confirm
// clears the filter first.
std::vector<TickedProduct> PriceTableExportForm::tickedProducts() const
{
    std::vector<TickedProduct> ticked;
    const int checkbox = m_list.CHECKBOX().index();
    m_grid->model().forEachShownRow([&](int row) {
        if (m_list.dataSet.value(row, checkbox).toDouble() == 1)
            ticked.push_back(listedProduct(m_list, row));
    });
    return ticked;
}

void PriceTableExportForm::confirm()
{
    // Answering No, or having no list loaded, still closes the dialog, but publishes nothing.
    if (ui::showMessage(ui::MessageType::Confirmation, ui::MessageButtons::YesNo, publicationQuestion(), this) ==
            ui::MessageResult::Yes &&
        m_list.dataSet.isActive()) {
        // A pending cell edit is committed first so that a tick just clicked is counted; if the
        // commit fails, the dialog stays open.
        if (m_grid->isEditing() && !m_grid->commitEditing())
            return;
        m_grid->clearUserFilter();
        m_grid->focusFirstRow();
        const PublishedCount count = PricePublisher(m_module).publish(tickedProducts(), m_loadedTargets, m_source.detalhes);
        ui::showMessage(ui::MessageType::Information, ui::MessageButtons::Ok, publishedText(count), this);
    }
    accept();
}

} // namespace custos::parameters
