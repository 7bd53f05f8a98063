/*
 * Maintains a unit's dated parameter sets through ParameterSetMaintenance. The left grid lists the
 * summaries from sets(); choosing a row loads that set into m_shown and fills the field editors
 * and the child grids. Every edit calls markEdited, which compares editedSet() with m_shown to
 * enable or disable the buttons. Each write (save, startNextPeriod, remove) asks for confirmation
 * first, then sets m_wrote and reloads the list with showSets. Leaving a set, discarding and
 * starting a period all go through editsSettled, which asks before unsaved edits are dropped.
 */
#include "parameters/TF_ParametrosCusto.h"

#include "parameters/ChildRowsGrid.h"
#include "ui/ErrorDisplay.h"
#include "ui/MessageBox.h"
#include "parameters/OpenSheetDialog.h"
#include "parameters/ParameterValueText.h"
#include "parameters/ReferencePriceImport.h"
#include "parameters/TF_HistoricoParametros.h"
#include "parameters/TF_ImportaPrecosReferencia.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace custos::parameters {

namespace {

using ui::MessageButtons;
using ui::MessageResult;
using ui::MessageType;

// An invalid date, such as the missing end of the open set, is shown as "em aberto".
QString dayText(const QDate& day) { return day.isValid() ? QLocale().toString(day, QLocale::ShortFormat) : QStringLiteral("em aberto"); }

// An open set reads "a partir de <start>"; a closed one reads "de <start> a <end>".
QString periodText(const ParameterSet& set)
{
    return set.end.isValid() ? QStringLiteral("de %1 a %2").arg(dayText(set.start), dayText(set.end))
                             : QStringLiteral("a partir de %1").arg(dayText(set.start));
}

// Only an explicit Yes counts; No, or anything else the message box returns, is a refusal.
bool confirmed(QWidget* parent, const QString& question)
{
    return ui::showMessage(MessageType::Confirmation, MessageButtons::YesNo, question, parent) == MessageResult::Yes;
}

// The object name is set so each button can be found by name.
QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// The field tab is added before buildGrids, so "Parâmetros" is the first tab and the child tables
// follow in kAllChildKinds order.
TF_ParametrosCusto::TF_ParametrosCusto(session::DBXConnection& connection, double unit, bool readOnly, QWidget* parent)
    : ui::TCF_Single_Form7(parent), m_maintenance(connection, unit), m_readOnly(readOnly)
{
    setObjectName(QStringLiteral("F_ParametrosCusto"));
    setWindowTitle(QStringLiteral("Parâmetros de Custo"));
    resize(1180, 700);
    setResizable(true);

    auto* splitter = new QSplitter(body());
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_grdConjuntos = new QTableWidget(0, 5, left);
    m_grdConjuntos->setObjectName(QStringLiteral("grdConjuntos"));
    m_grdConjuntos->setHorizontalHeaderLabels({QStringLiteral("Início"), QStringLiteral("Fim"), QStringLiteral("Mês"),
                                               QStringLiteral("Alterado por"), QStringLiteral("Em")});
    m_grdConjuntos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdConjuntos->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdConjuntos->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdConjuntos->verticalHeader()->hide();
    m_grdConjuntos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    leftLayout->addWidget(m_grdConjuntos);

    auto* period = new QGroupBox(QStringLiteral("Novo período"), left);
    auto* periodLayout = new QHBoxLayout(period);
    periodLayout->addWidget(new QLabel(QStringLiteral("Início em"), period));
    m_edtNovoPeriodo = new QLineEdit(period);
    m_edtNovoPeriodo->setObjectName(QStringLiteral("edtNovoPeriodo"));
    m_edtNovoPeriodo->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    m_edtNovoPeriodo->setMaximumWidth(110);
    periodLayout->addWidget(m_edtNovoPeriodo);
    m_btnEncerrarPeriodo = button("btnEncerrarPeriodo", QStringLiteral("Encerrar Período e Iniciar Novo"), period);
    periodLayout->addWidget(m_btnEncerrarPeriodo);
    leftLayout->addWidget(period);

    auto* actions = new QGridLayout;
    m_btnGravar = button("btnGravar", QStringLiteral("&Gravar"), left);
    m_btnDescartar = button("btnDescartar", QStringLiteral("&Descartar Alterações"), left);
    m_btnExcluir = button("btnExcluir", QStringLiteral("&Excluir Conjunto"), left);
    m_btnHistorico = button("btnHistorico", QStringLiteral("&Histórico"), left);
    m_btnImportarPrecos = button("btnImportarPrecos", QStringLiteral("Importar Preços de Referência"), left);
    actions->addWidget(m_btnGravar, 0, 0);
    actions->addWidget(m_btnDescartar, 0, 1);
    actions->addWidget(m_btnExcluir, 1, 0);
    actions->addWidget(m_btnHistorico, 1, 1);
    actions->addWidget(m_btnImportarPrecos, 2, 0, 1, 2);
    leftLayout->addLayout(actions);

    m_pgcParametros = new QTabWidget(splitter);
    m_pgcParametros->setObjectName(QStringLiteral("pgcParametros"));
    auto* scroll = new QScrollArea(m_pgcParametros);
    scroll->setWidgetResizable(true);
    auto* fields = new QWidget(scroll);
    buildFields(fields);
    scroll->setWidget(fields);
    m_pgcParametros->addTab(scroll, QStringLiteral("Parâmetros"));
    buildGrids();
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({430, 750});
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);

    // Read-only mode hides every write button and the new-period box; "Histórico" stays visible.
    for (QPushButton* write : {m_btnGravar, m_btnDescartar, m_btnEncerrarPeriodo, m_btnExcluir, m_btnImportarPrecos})
        write->setVisible(!m_readOnly);
    period->setVisible(!m_readOnly);
    // currentCellChanged passes the new row first, and only that argument is taken; the handler
    // runs inside ui::guarded in the same way the button slots do.
    connect(m_grdConjuntos, &QTableWidget::currentCellChanged, this,
            [this](int row) { ui::guarded(this, [&] { grdConjuntosCurrentRowChanged(row); }); });
    connect(m_btnGravar, &QPushButton::clicked, this, ui::guardedSlot(this, &TF_ParametrosCusto::btnGravarClick));
    connect(m_btnDescartar, &QPushButton::clicked, this, ui::guardedSlot(this, &TF_ParametrosCusto::btnDescartarClick));
    connect(m_btnEncerrarPeriodo, &QPushButton::clicked, this, ui::guardedSlot(this, &TF_ParametrosCusto::btnEncerrarPeriodoClick));
    connect(m_btnExcluir, &QPushButton::clicked, this, ui::guardedSlot(this, &TF_ParametrosCusto::btnExcluirClick));
    connect(m_btnHistorico, &QPushButton::clicked, this, ui::guardedSlot(this, &TF_ParametrosCusto::btnHistoricoClick));
    connect(m_btnImportarPrecos, &QPushButton::clicked, this, ui::guardedSlot(this, &TF_ParametrosCusto::btnImportarPrecosClick));

    // Passing 0 asks for no particular set: the first row is chosen unless some set's id is 0.
    showSets(0);
}

TF_ParametrosCusto::~TF_ParametrosCusto() = default;

void TF_ParametrosCusto::buildFields(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    int index = 0;
    // Each FieldGroup becomes one group box, and each of its columns one editor row in that box.
    for (const FieldGroup& group : setFieldGroups()) {
        auto* box = new QGroupBox(group.title, page);
        // The object name is the group title with its spaces removed, so "Custos Fixos" becomes
        // "grpCustosFixos".
        box->setObjectName(QStringLiteral("grp") + QString(group.title).remove(u' '));
        auto* form = new QFormLayout(box);
        for (const Column& c : group.columns) {
            const QString name = QString::fromLatin1(c.name);
            QWidget* editor = nullptr;
            // A code column gets a combo whose first item is blank with empty data; editedSet
            // turns that empty data into a null value.
            if (c.kind == ValueKind::Code) {
                auto* box = new QComboBox(page);
                box->setMaximumWidth(230);
                box->addItem(QString(), QString());
                for (const CodeMeaning& m : c.codes)
                    box->addItem(m.meaning, m.code);
                box->setEnabled(!m_readOnly);
                connect(box, &QComboBox::currentIndexChanged, this, &TF_ParametrosCusto::markEdited);
                m_codes[name] = box;
                editor = box;
                editor->setObjectName(QStringLiteral("cbx") + name);
            } else {
                auto* line = new QLineEdit(page);
                // Text columns get the narrower box; numbers and dates get 120 pixels.
                line->setMaximumWidth(c.kind == ValueKind::Text ? 90 : 120);
                line->setReadOnly(m_readOnly);
                // Only numeric kinds are right-aligned; text and date fields keep the default
                // alignment.
                if (c.kind != ValueKind::Text && c.kind != ValueKind::Date)
                    line->setAlignment(Qt::AlignRight);
                if (c.kind == ValueKind::Date)
                    line->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
                connect(line, &QLineEdit::textEdited, this, &TF_ParametrosCusto::markEdited);
                m_lines[name] = line;
                editor = line;
                editor->setObjectName(QStringLiteral("edt") + name);
            }
            form->addRow(c.label, editor);
        }
        // Groups are laid two per row: the fourth group (index 3) goes to row 1, column 1.
        grid->addWidget(box, index / 2, index % 2);
        ++index;
    }
    // A stretch row after the last row of groups keeps them at the top; with 5 groups they fill
    // rows 0 to 2 and row 3 stretches.
    grid->setRowStretch(index / 2 + 1, 1);
}

void TF_ParametrosCusto::buildGrids()
{
    // Names are cached per lookup, so a lookup shared by several child tables is fetched from the
    // maintenance only once.
    std::map<Lookup, std::vector<NameItem>> names;
    for (ChildKind kind : kAllChildKinds) {
        const ChildTable& table = childTable(kind);
        auto* page = new QWidget(m_pgcParametros);
        auto* layout = new QVBoxLayout(page);
        auto* grid = new ChildRowsGrid(table, page);
        for (const Column& c : table.columns) {
            if (c.kind != ValueKind::Lookup)
                continue;
            if (!names.contains(c.lookup))
                names[c.lookup] = m_maintenance.names(c.lookup);
            grid->setNames(c.lookup, names[c.lookup]);
        }
        // Read-only mode reaches the grid itself as well as its add and remove buttons.
        grid->setReadOnly(m_readOnly);
        connect(grid, &ChildRowsGrid::edited, this, &TF_ParametrosCusto::markEdited);
        layout->addWidget(grid);
        auto* buttons = new QHBoxLayout;
        auto* add = new QPushButton(QStringLiteral("Incluir Linha"), page);
        add->setObjectName(QStringLiteral("btnIncluir") + QString::fromLatin1(table.table));
        auto* remove = new QPushButton(QStringLiteral("Excluir Linha"), page);
        remove->setObjectName(QStringLiteral("btnExcluir") + QString::fromLatin1(table.table));
        add->setVisible(!m_readOnly);
        remove->setVisible(!m_readOnly);
        connect(add, &QPushButton::clicked, grid, &ChildRowsGrid::addRow);
        connect(remove, &QPushButton::clicked, grid, &ChildRowsGrid::removeCurrentRow);
        buttons->addWidget(add);
        buttons->addWidget(remove);
        buttons->addStretch();
        layout->addLayout(buttons);
        m_pgcParametros->addTab(page, table.title);
        // m_grids is filled in kAllChildKinds order, and elsewhere it is indexed by
        // std::size_t(kind); that indexing relies on this order matching the enum values.
        m_grids.push_back(grid);
    }
}

// Reloads the summaries and selects the row whose id equals select, otherwise the first row, or no
// row when there are no sets.
void TF_ParametrosCusto::showSets(double select)
{
    m_sets = m_maintenance.sets();
    // With signals blocked, moving the current cell does not run grdConjuntosCurrentRowChanged,
    // which would ask about edits and load the set a second time.
    const QSignalBlocker quiet(m_grdConjuntos);
    m_grdConjuntos->setRowCount(int(m_sets.size()));
    int selected = m_sets.empty() ? -1 : 0;
    for (int r = 0; r < int(m_sets.size()); ++r) {
        const SetSummary& s = m_sets[std::size_t(r)];
        const QStringList texts{dayText(s.start), dayText(s.end), s.period, s.changedBy,
                                QLocale().toString(s.changedAt, QLocale::ShortFormat)};
        for (int c = 0; c < texts.size(); ++c)
            m_grdConjuntos->setItem(r, c, new QTableWidgetItem(texts[c]));
        if (s.id == select)
            selected = r;
    }
    // When the list is empty, nothing is loaded and m_currentRow stays -1.
    m_currentRow = -1;
    m_grdConjuntos->setCurrentCell(selected, 0);
    if (selected >= 0) {
        m_currentRow = selected;
        showSet(m_maintenance.load(m_sets[std::size_t(selected)].id));
    }
    // Closing a period needs a chosen set.
    m_btnEncerrarPeriodo->setEnabled(selected >= 0);
}

void TF_ParametrosCusto::grdConjuntosCurrentRowChanged(int row)
{
    // The same row (for instance a signal repeated for the current row) and a cleared selection
    // (-1) are ignored.
    if (row == m_currentRow || row < 0)
        return;
    // If the user keeps the edits, the selection goes back to the previous row with signals
    // blocked, so this handler does not run again.
    if (!editsSettled()) {
        const QSignalBlocker quiet(m_grdConjuntos);
        m_grdConjuntos->setCurrentCell(m_currentRow, 0);
        return;
    }
    m_currentRow = row;
    showSet(m_maintenance.load(m_sets[std::size_t(row)].id));
}

void TF_ParametrosCusto::showSet(const ParameterSet& set)
{
    // m_loading makes markEdited return early while the editors are being filled; the single
    // markEdited call at the end then sets the buttons from the finished state.
    m_loading = true;
    m_shown = set;
    for (const Column* c : setColumns()) {
        const QString name = QString::fromLatin1(c->name);
        // at() throws if the set lacks a field for one of the columns, so every column is expected
        // to be present.
        const QVariant value = set.fields.at(name);
        if (const auto code = m_codes.find(name); code != m_codes.end()) {
            // A code the list does not know is shown as it is and kept.
            QComboBox* box = code->second;
            // A null field converts to an empty string and so selects the blank first item; an
            // unknown code is added as both text and data, so findData below always finds it.
            if (box->findData(value.toString()) < 0)
                box->addItem(value.toString(), value.toString());
            box->setCurrentIndex(box->findData(value.toString()));
        } else
            m_lines.at(name)->setText(displayText(*c, value));
    }
    for (ChildKind kind : kAllChildKinds)
        m_grids[std::size_t(kind)]->setRows(set.rows(kind));
    m_loading = false;
    markEdited();
}

std::optional<ParameterSet> TF_ParametrosCusto::editedSet(QString* invalidField) const
{
    // Starts from a copy of m_shown, so anything these editors do not cover, such as the id and
    // the period, carries over unchanged.
    ParameterSet edited = m_shown;
    for (const Column* c : setColumns()) {
        const QString name = QString::fromLatin1(c->name);
        if (const auto code = m_codes.find(name); code != m_codes.end()) {
            const QString chosen = code->second->currentData().toString();
            // The blank choice is stored as a null QVariant.
            edited.fields[name] = chosen.isEmpty() ? QVariant() : QVariant(chosen);
            continue;
        }
        const QString text = m_lines.at(name)->text();
        // A field left as shown keeps its value exactly (its text may round it).
        if (text == displayText(*c, m_shown.fields.at(name)))
            continue;
        bool ok = false;
        // The first field that fails to parse stops the whole set; invalidField then reads, for
        // example, "Taxa": "1,2x".
        edited.fields[name] = parseValue(*c, text, &ok);
        if (!ok) {
            if (invalidField)
                *invalidField = QStringLiteral("\"%1\": \"%2\"").arg(c->label, text);
            return std::nullopt;
        }
    }
    // The grid rows replace the set's child rows wholesale.
    for (ChildKind kind : kAllChildKinds)
        edited.rows(kind) = m_grids[std::size_t(kind)]->rows();
    return edited;
}

bool TF_ParametrosCusto::hasEdits() const
{
    const std::optional<ParameterSet> edited = editedSet();
    // A field that cannot be parsed counts as an edit, so Gravar stays enabled and clicking it
    // reports which field is wrong.
    return !edited || *edited != m_shown;
}

void TF_ParametrosCusto::markEdited()
{
    if (m_loading)
        return;
    // Excluir and the price import are allowed only when there are no pending edits, because both
    // work from m_shown as stored and then reload, which would throw the edits away.
    const bool edits = m_currentRow >= 0 && hasEdits();
    m_btnGravar->setEnabled(edits);
    m_btnDescartar->setEnabled(edits);
    m_btnExcluir->setEnabled(m_currentRow >= 0 && !edits);
    m_btnImportarPrecos->setEnabled(m_currentRow >= 0 && !edits);
    m_btnHistorico->setEnabled(m_currentRow >= 0);
}

// No edits, or the user chose to drop them.
bool TF_ParametrosCusto::editsSettled()
{
    // The order matters: read-only mode and having no set short-circuit before hasEdits, and the
    // question is asked only when edits exist.
    return m_readOnly || m_currentRow < 0 || !hasEdits() ||
           confirmed(this, QStringLiteral("As alterações do conjunto de parâmetros não foram gravadas. Deseja descartá-las?"));
}

void TF_ParametrosCusto::btnGravarClick()
{
    QString invalid;
    const std::optional<ParameterSet> edited = editedSet(&invalid);
    if (!edited) {
        ui::showMessage(MessageType::Warning, MessageButtons::Ok, QStringLiteral("Valor inválido em %1.").arg(invalid), this);
        return;
    }
    // An unchanged set returns silently, without asking.
    if (*edited == m_shown || !confirmed(this, QStringLiteral("Deseja gravar as alterações do conjunto de parâmetros %1?")
                                                   .arg(periodText(m_shown))))
        return;
    // A refusal leaves the edits on screen: nothing below runs.
    m_maintenance.save(m_shown, *edited);
    m_wrote = true;
    // Reloading with the same id shows the stored version and refreshes its summary row (who
    // changed it and when).
    showSets(m_shown.id);
}

void TF_ParametrosCusto::btnDescartarClick()
{
    // The set is reloaded from the database rather than shown again from m_shown.
    if (editsSettled())
        showSet(m_maintenance.load(m_shown.id));
}

void TF_ParametrosCusto::btnEncerrarPeriodoClick()
{
    if (!editsSettled())
        return;
    // The open set is the first summary with no end date; if there is none, the shown set is used
    // instead.
    const std::vector<SetSummary>::const_iterator open =
        std::find_if(m_sets.begin(), m_sets.end(), [](const SetSummary& s) { return !s.end.isValid(); });
    const ParameterSet current = m_maintenance.load(open == m_sets.end() ? m_shown.id : open->id);
    // This column only tells parseValue to read the typed text as a date; ok is not checked, and
    // the date's validity decides instead.
    static const Column start{"DATA_INICIAL", QStringLiteral("Início"), ValueKind::Date};
    bool ok = false;
    const QDate day = parseValue(start, m_edtNovoPeriodo->text(), &ok).toDate();
    if (!day.isValid()) {
        ui::showMessage(MessageType::Warning, MessageButtons::Ok,
                        QStringLiteral("Informe o dia em que o novo período começa (dd/mm/aaaa)."), this);
        return;
    }
    // Confirmation is asked only when the current set is open and the day falls after its start; a
    // day D then closes the set on D minus one day and starts the new set on D. In every other
    // case startNextPeriod is called without asking.
    if (!current.end.isValid() && day > current.start &&
        !confirmed(this, QStringLiteral("Deseja encerrar o conjunto de parâmetros %1 em %2 e iniciar em %3 um novo conjunto"
                                        " com uma cópia de todos os seus parâmetros?")
                             .arg(periodText(current), dayText(day.addDays(-1)), dayText(day))))
        return;
    // The returned id is the new set's, so showSets selects it.
    const double next = m_maintenance.startNextPeriod(current, day);
    m_wrote = true;
    showSets(next);
}

void TF_ParametrosCusto::btnExcluirClick()
{
    // markEdited enables this button only when there are no edits, so no edits check is made here.
    if (!confirmed(this, QStringLiteral("Deseja excluir o conjunto de parâmetros %1?").arg(periodText(m_shown))))
        return;
    m_maintenance.remove(m_shown);
    m_wrote = true;
    // The deleted set is gone, so the list is reloaded with 0, which falls back to the first row.
    showSets(0);
}

void TF_ParametrosCusto::btnHistoricoClick()
{
    // The history for the shown set is fetched first, then shown in a modal window.
    TF_HistoricoParametros window(m_maintenance.history(m_shown.id), periodText(m_shown), this);
    window.exec();
}

void TF_ParametrosCusto::btnImportarPrecosClick()
{
    // An empty path means the user chose no file.
    const QString path = chooseSheetFile(this);
    if (path.isEmpty())
        return;
    const ImportPreview preview =
        previewReferencePrices(readSheet(path), m_shown, m_grids[std::size_t(ChildKind::References)]->names(Lookup::Product));
    TF_ImportaPrecosReferencia window(preview, this);
    // Two steps are needed: the preview must be accepted, and then the write confirmed.
    if (window.exec() != QDialog::Accepted ||
        !confirmed(this, QStringLiteral("Deseja gravar os preços de referência no conjunto de parâmetros %1?").arg(periodText(m_shown))))
        return;
    // The stored set and the same set with the imported prices are passed to save as the old and
    // new versions.
    m_maintenance.save(m_shown, withReferencePrices(m_shown, preview));
    m_wrote = true;
    showSets(m_shown.id);
}

} // namespace custos::parameters
