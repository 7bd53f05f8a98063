/*
 * Lets the user mark one earlier price capture in the history data set and undo it through the
 * supplied Undo callback. The grid edits the SELECIONADO column. Each toggle posts the edit and
 * clears the previously changed row, tracked by selecionado and indiceSelecionado, which FormShow
 * resets. Confirming finds the marked row, asks the user, moves the cursor there and passes that
 * row's unit, generation day and capture moment to m_undo. Success sets m_undone and accepts the
 * window; an error is shown and the window stays open.
 */
#include "dayproc/TF_HistoricoCapturaPreco.h"

#include "data/ClientDataSet.h"
#include "session/DatabaseError.h"
#include "server/day/DayOperationRules.h"
#include "data/DataSource.h"
#include "ui/grid/DataSourceRows.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridView.h"
#include "ui/MessageBox.h"
#include "catalogue/Areas.h"

#include <QAction>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace custos::dayproc {

namespace {

// A DatabaseError contributes its own message. Any other exception contributes what(), read as
// UTF-8.
QString errorText(const std::exception& error)
{
    if (const auto* database = dynamic_cast<const session::DatabaseError*>(&error))
        return database->message();
    return QString::fromUtf8(error.what());
}

} // namespace

TF_HistoricoCapturaPreco::TF_HistoricoCapturaPreco(const data::catalogue::HistoricoCustoChain& historico, Undo undo,
                                                   QWidget* parent)
    : ui::TCF_Single_Form7(parent), m_historico(historico), m_undo(std::move(undo)),
      m_rows(std::make_unique<grid::DataSourceRows>(&historico.source))
{
    setObjectName(QStringLiteral("F_HistoricoCapturaPreco"));
    setWindowTitle(QStringLiteral("Desfazer Captura de Preço"));
    resize(520, 360);

    // B_Sair and Sair1 are looked up by name in the base form. If either is absent, it is left
    // unchanged.
    if (auto* sair = findChild<QToolButton*>(QStringLiteral("B_Sair"))) {
        sair->setText(QStringLiteral("&Cancelar"));
        sair->setToolTip(QStringLiteral("Cancelar desfazer captura de preço"));
    }
    if (auto* sairItem = findChild<QAction*>(QStringLiteral("Sair1")))
        sairItem->setText(QStringLiteral("&Cancelar"));
    QToolButton* SpeedButton1 = addToolButton(QStringLiteral("SpeedButton1"), QStringLiteral("C&onfirmar"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setToolTip(QStringLiteral("Confirmar desfazer captura de preço"));
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette navy = SpeedButton1->palette();
    // The Confirm button uses bold navy text, the same navy as colours::navy.
    navy.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0x80));
    SpeedButton1->setPalette(navy);
    auto* Confirmar1 = new QAction(QStringLiteral("C&onfirmar"), this);
    Confirmar1->setObjectName(QStringLiteral("Confirmar1"));
    addAction(Confirmar1);

    m_cxGridHistorico = new grid::GridView(body());
    m_cxGridHistorico->setObjectName(QStringLiteral("cxGridHistorico"));
    m_cxGridHistorico->setSource(m_rows.get());
    m_cxGridHistorico->setFillWidth(true);
    m_cxGridHistorico->setGroupByBox(false);
    m_cxGridHistorico->setPostImmediately(true);
    // The mark column has no caption (a blank one: an empty caption shows the field name).
    grid::GridColumn* mark = m_cxGridHistorico->addColumn(QStringLiteral("SELECIONADO"), QStringLiteral(" "), nullptr, 40,
                                                          QStringLiteral("cxGridHistoricoDBTVColumn1"));
    // A checked box stores 1 and a cleared one stores 0. These are the values the toggle handler
    // compares and writes.
    mark->setCheckBox(1, 0);
    for (const auto& [field, caption] : {std::pair{"DATA_HISTORICO", "Data Processamento"}, std::pair{"USUARIO_HISTORICO", "Usuário"}}) {
        grid::GridColumn* column = m_cxGridHistorico->addColumn(QString::fromLatin1(field), QString::fromUtf8(caption));
        // The date and user columns are read-only, so the mark is the only value the user can
        // change.
        column->setReadOnly(true);
    }
    for (grid::GridColumn* column : m_cxGridHistorico->model().columns())
        column->setHeaderAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_cxGridHistorico);

    connect(SpeedButton1, &QToolButton::clicked, this, &TF_HistoricoCapturaPreco::SpeedButton1Click);
    connect(Confirmar1, &QAction::triggered, this, &TF_HistoricoCapturaPreco::SpeedButton1Click);
    connect(m_cxGridHistorico, &grid::GridView::checkBoxToggled, this,
            &TF_HistoricoCapturaPreco::cxGridHistoricoDBTVColumn1PropertiesChange);
}

TF_HistoricoCapturaPreco::~TF_HistoricoCapturaPreco() = default;

data::ClientDataSet& TF_HistoricoCapturaPreco::historico() const
{
    return m_historico.dataSet;
}

void TF_HistoricoCapturaPreco::showEvent(QShowEvent* event)
{
    ui::TCF_Single_Form7::showEvent(event);
    // Only shows the application requests reset the mark state. Spontaneous ones, such as the
    // window system restoring the window, do not.
    if (!event->spontaneous())
        FormShow();
}

void TF_HistoricoCapturaPreco::FormShow()
{
    selecionado = false;
    // Record numbers start at 1, as setRecNo(row + 1) in SpeedButton1Click shows. The tracking
    // therefore starts on the first row.
    indiceSelecionado = 1;
}

// At most one row stays marked: marking a row unmarks the one changed before it.
void TF_HistoricoCapturaPreco::cxGridHistoricoDBTVColumn1PropertiesChange()
{
    data::ClientDataSet& h = historico();
    // The pending edit is posted first, so SELECIONADO reads the toggled value and the cursor can
    // move to another record.
    if (h.state() != data::DataSet::State::Browse)
        h.post();
    selecionado = m_historico.SELECIONADO().asFloat() == 1;
    const int r = h.recNo();
    // Example: row 3 was last changed and the user marks row 5, so r = 5. Row 3 is set to 0 and
    // posted, and the cursor returns to row 5. Row 3 is written even if it was unmarked. Unmarking
    // a row, or a single-row set, skips this step.
    if (h.recordCount() > 1 && selecionado && r != indiceSelecionado) {
        h.setRecNo(indiceSelecionado);
        h.edit();
        m_historico.SELECIONADO().setValue(0);
        h.post();
        h.setRecNo(r);
    }
    // The row just toggled is remembered even when it was unmarked.
    indiceSelecionado = r;
}

void TF_HistoricoCapturaPreco::SpeedButton1Click()
{
    // selecionado reflects only the last toggle, so unmarking the marked row blocks confirmation.
    if (!selecionado) {
        ui::showMessage(ui::MessageType::Information, ui::MessageButtons::Ok,
                        QStringLiteral("É necessário selecionar um histórico para prosseguir. Por favor verifique."), this);
        return;
    }
    data::ClientDataSet& h = historico();
    const int selected = m_historico.SELECIONADO().index();
    int marked = 0;
    // Raw values are scanned without moving the cursor. marked becomes the 1-based record number
    // of the first row holding 1, or 0 when no row does.
    for (int row = 0; row < h.recordCount() && !marked; ++row) {
        if (h.value(row, selected).toDouble() == 1)
            marked = row + 1;
    }
    // With no marked row, or any answer but Ok, the window closes without undoing anything.
    if (!marked || ui::showMessage(ui::MessageType::Confirmation, ui::MessageButtons::OkCancel,
                                   priceCaptureUndoQuestion(), this) != ui::MessageResult::Ok) {
        reject();
        return;
    }
    // The cursor must sit on the marked row, because the field accessors below read the current
    // record.
    h.setRecNo(marked);
    try {
        // The unit id is read as a float and passed as the double the Undo signature expects.
        m_undo(m_historico.ID_UNIDADE().asFloat(), m_historico.DATA_GERACAO_CUSTO().asDateTime().date(),
               m_historico.DATA_HISTORICO().asDateTime());
    } catch (const std::exception& error) {
        ui::showMessage(ui::MessageType::Confirmation, ui::MessageButtons::OkCancel,
                        priceCaptureUndoFailure(errorText(error)),
                        this);
        // Returning here leaves the window open and m_undone false, so the user can try again or
        // cancel.
        return;
    }
    m_undone = true;
    accept();
}

} // namespace custos::dayproc
