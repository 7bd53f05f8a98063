#pragma once
// The main window F_Menu, "Análise de Resultados", organised around one day of one unit: the
// four tabs of day summaries in PageControl_Menu and, in the grey right-hand column Panel129,
// the unit name Label8, the calendar PlannerCalendar1, the buttons "&Gerar" (cxButton1),
// "&Fechar"/"&Reabrir" (cxButton3) and the invisible "&Publicar" (cxButton2), the box
// "Indicadores" with the live-weight panel pnlPesoVivo and the box "Outras Opções" with its
// links (the two of the system, then "Imprimir Resumo do Dia" and "Evolução do Mês").
//
// The window is created before the data module; it takes the running program's
// DataModule_Custo (and its connection, the main connection) when it is shown, runs the start-up then and
// loads a day whenever one is selected in the calendar. The login sets the access flags.
//
// The result windows opened from the summaries belong to other windows' code: each click
// target, after its own checks, calls the opener installed for it (none installed: nothing
// opens).

#include "ui/MessageBox.h"

#include <QDate>
#include <QMainWindow>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace custos::data {
class TDataModule_Custo;
}

namespace custos::session {
class DBXConnection;
class Result;
}

namespace custos::dayproc {

class ClickLabel;
struct DayRead;
class PlannerCalendar;
class SourceBindings;
class TabAbateBovinos;
class TabAbateSuinos;
class TabProducao;
class TabRevenda;

class TF_Menu : public QMainWindow
{
    Q_OBJECT
public:
    explicit TF_Menu(QWidget* parent = nullptr);
    ~TF_Menu() override;

    bool user_admin = false;    // access level "ADM"
    bool user_custo = false;    // access level "CUS"
    bool user_operador = false; // access level "USR"
    // Set by each day load: an enclosing operation already shows the wait overlay.
    bool Waiting = false;

    // Opens a result window for the day: owner is this window, day the calendar's date.
    using ResultWindowOpener =
        std::function<void(data::TDataModule_Custo& module, QWidget* owner, const QDate& day)>;
    struct ResultWindowOpeners
    {
        ResultWindowOpener abateBovinos;             // F_Abate, cattle entry (Label38)
        ResultWindowOpener abateSuinos;              // F_Abate, pig entry (Label44)
        ResultWindowOpener industrializadoResultado; // F_IndustrializadoResultado (DBText30)
        ResultWindowOpener revendaResultado;         // F_RevendaResultado (DBText21)
    };
    void setResultWindowOpeners(ResultWindowOpeners openers) { m_openers = std::move(openers); }
    // The data module the window works on, given before it is first shown.
    void setModule(data::TDataModule_Custo& module);

    // The start-up, run when the window is shown.
    void FormShow();
    // The day load for day (the calendar's day select, and the generation and closing after
    // their work). False when the day comes before the first day the unit shows information
    // (the message is shown, nothing else is loaded and the calling operation stops).
    bool PlannerCalendar1DaySelect(const QDate& day);
    void AtualizaBotoes();
    void FiltraTipoProcesso();
    // A process type is chosen in the production tab's filter.
    bool processTypeFiltered() const;
    void AjustaLayout();

    // "&Gerar": the checks, the generation dialog under the overlay, the day reloaded.
    void cxButton1Click();
    // "&Fechar"/"&Reabrir": closes or reopens the day by its state.
    void cxButton3Click();
    void lblDesfazerCapturaPrecoClick();
    void lblHistoricoGeracaoFechamentoClick();
    // "Imprimir Resumo do Dia": the preview of the day summary tabs shown, one page each.
    void lblImprimirResumoClick();
    // "Evolução do Mês": the month of the calendar's day in charts, beside this window; a day
    // clicked there is selected here.
    void lblEvolucaoMesClick();
    // The day made the calendar's and loaded, as a click on it does.
    void selectDay(const QDate& day);
    // "Parâmetros de Custo": the unit's parameter sets; an operator only reads them.
    void lblParametrosCustoClick();

    void Label38Click();
    void Label44Click();
    void DBText30Click();
    void DBText21Click();

    QDate calendarDate() const;

    // F5: the day load for the calendar's day.
    void reloadDay();
    // The link "Último dia trabalhado: dd/mm/aaaa" and Ctrl+U: that day selected and loaded.
    void selectLastDayWorked();
    // The calendar's marks of the month it shows read again.
    void refreshCalendarMarks();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildRightColumn(QWidget* parent);
    session::DBXConnection& connection() const;
    data::TDataModule_Custo& module() const;
    double unit() const;
    void openParametros(const QDate& day);
    void showTabs();
    void loadDayDatasets(DayRead read);
    void setSlaughterDisplaySuspended(bool suspended);
    // The month-to-date blocks of the slaughter and production tabs, shown unless the unit closes
    // by month.
    void showDailyClosingPanels();
    // The by-products of the slaughter on one line or in detail, as the unit's parameter says.
    void showByProductDetailLevel(double unit);
    // The by-product column of the slaughter only when the offal is credited to it ("A").
    void showAproveitamentoColumn();
    void selectFirstProcessTab();
    void openDetail(const ResultWindowOpener& opener);
    bool isSlaughterLoaded(); // shows the message when it is not
    void refreshAfterClosing();
    // The shortcuts, the last day's link and the calendar's marks (TF_MenuConveniences.cpp).
    void installConveniences();
    QDate lastDayWorked() const;
    void offerLastDayWorked();
    // A day loaded: remembered as the last day worked, the calendar showing the month's marks
    // read with it.
    void dayWorked(const QDate& day, const session::Result& marks);

    data::TDataModule_Custo* m_module = nullptr;
    session::DBXConnection* m_connection = nullptr;
    std::unique_ptr<SourceBindings> m_bindings;
    ResultWindowOpeners m_openers;
    bool m_adjusting = false;

    QTabWidget* m_PageControl_Menu;
    TabAbateBovinos* m_abateBovinos;
    TabAbateSuinos* m_abateSuinos;
    TabProducao* m_producao;
    TabRevenda* m_revenda;
    QWidget* m_Panel129;
    QLabel* m_Label8;
    PlannerCalendar* m_PlannerCalendar1;
    QPushButton* m_cxButton1;
    QPushButton* m_cxButton3;
    QPushButton* m_cxButton2;
    QWidget* m_pnlPesoVivo;
    ClickLabel* m_lblDesfazerCapturaPreco;
    ClickLabel* m_lblHistoricoGeracaoFechamento;
    ClickLabel* m_lblImprimirResumo;
    ClickLabel* m_lblEvolucaoMes;
    ClickLabel* m_lblParametrosCusto;
    ClickLabel* m_lblUltimoDiaTrabalhado = nullptr;
};

} // namespace custos::dayproc
