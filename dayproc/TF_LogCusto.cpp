/*
 * Shows a history data source in a read-only grid with date, user and description columns. m_rows
 * adapts the source for the grid and is owned by the window, so it lives as long as the grid. The
 * adapter receives the source's address, so the source has to outlive the window.
 */
#include "dayproc/TF_LogCusto.h"

#include "ui/grid/DataSourceRows.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridView.h"

#include <QVBoxLayout>

namespace custos::dayproc {

TF_LogCusto::TF_LogCusto(data::DataSource& log, QWidget* parent)
    : ui::TCF_Single_Form7(parent), m_rows(std::make_unique<grid::DataSourceRows>(&log))
{
    setObjectName(QStringLiteral("F_LogCusto"));
    setWindowTitle(QStringLiteral("Histórico Geração e Fechamento"));
    resize(786, 420);
    setResizable(true); // long descriptions: wider, and whole in a cell's tool tip

    auto* cxGridHistorico = new grid::GridView(body());
    cxGridHistorico->setObjectName(QStringLiteral("cxGridHistorico"));
    cxGridHistorico->setSource(m_rows.get());
    cxGridHistorico->setFillWidth(true);
    cxGridHistorico->setGroupByBox(false);
    cxGridHistorico->setEditable(false);
    // The widths 130, 110 and 480 add up to 720, under the 786-pixel window. Fill width stretches
    // the columns to the grid's width.
    cxGridHistorico->addColumn(QStringLiteral("DATA_HISTORICO"), QStringLiteral("Data"), nullptr, 130);
    cxGridHistorico->addColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), nullptr, 110);
    cxGridHistorico->addColumn(QStringLiteral("HISTORICO"), QStringLiteral("Histórico"), nullptr, 480);
    // Every column header is centred, including any the grid may add.
    for (grid::GridColumn* column : cxGridHistorico->model().columns())
        column->setHeaderAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGridHistorico);
}

TF_LogCusto::~TF_LogCusto() = default;

} // namespace custos::dayproc
