#pragma once
// "Parâmetros de Custo": the dated parameter sets of the session's unit. The list of its sets
// (start, end or "em aberto", reference month, the last change); the chosen set's fields in
// groups and its six child tables in grids; saving all or nothing (a refusal of the server is
// shown and the edits stay on screen), closing the open period and starting the next on a day,
// deleting a set no day used, the set's history and the import of its reference prices. Each
// write asks first. An operator sees everything and changes nothing.

#include "parameters/ParameterSetMaintenance.h"
#include "ui/TCF_Single_Form7.h"

#include <QDate>
#include <map>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace custos::parameters {

class ChildRowsGrid;

class TF_ParametrosCusto : public ui::TCF_Single_Form7
{
    Q_OBJECT
public:
    TF_ParametrosCusto(session::DBXConnection& connection, double unit, bool readOnly, QWidget* parent = nullptr);
    ~TF_ParametrosCusto() override;

    // The set on screen as read, and as the user changed it (empty when a field holds no value
    // of its column: its label and text are in invalidField).
    const ParameterSet& shownSet() const { return m_shown; }
    std::optional<ParameterSet> editedSet(QString* invalidField = nullptr) const;
    // Whether anything was written while the window was open.
    bool wroteSomething() const { return m_wrote; }

private:
    void buildFields(QWidget* page);
    void buildGrids();
    void showSets(double select);
    void grdConjuntosCurrentRowChanged(int row);
    void showSet(const ParameterSet& set);
    void markEdited();
    bool hasEdits() const;
    bool editsSettled();

    void btnGravarClick();
    void btnDescartarClick();
    void btnEncerrarPeriodoClick();
    void btnExcluirClick();
    void btnHistoricoClick();
    void btnImportarPrecosClick();

    ParameterSetMaintenance m_maintenance;
    bool m_readOnly;
    std::vector<SetSummary> m_sets;
    ParameterSet m_shown;
    bool m_loading = false;
    bool m_wrote = false;
    int m_currentRow = -1;

    QTableWidget* m_grdConjuntos;
    QTabWidget* m_pgcParametros;
    std::map<QString, QLineEdit*> m_lines;  // by column: numbers, dates, texts
    std::map<QString, QComboBox*> m_codes;  // by column: codes
    std::vector<ChildRowsGrid*> m_grids;     // by child kind
    QLineEdit* m_edtNovoPeriodo;
    QPushButton* m_btnGravar;
    QPushButton* m_btnDescartar;
    QPushButton* m_btnEncerrarPeriodo;
    QPushButton* m_btnExcluir;
    QPushButton* m_btnHistorico;
    QPushButton* m_btnImportarPrecos;
};

} // namespace custos::parameters
