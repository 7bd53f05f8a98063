/*
 * Builds a read-only grid of the audit entries it is given, one row per entry in the order
 * received, under a label naming the set's period. Everything happens in the constructor; the
 * caller only has to show the window.
 */
#include "parameters/TF_HistoricoParametros.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

namespace custos::parameters {

TF_HistoricoParametros::TF_HistoricoParametros(const std::vector<HistoryEntry>& entries, const QString& period,
                                               QWidget* parent)
    : ui::TCF_Single_Form7(parent)
{
    setObjectName(QStringLiteral("F_HistoricoParametros"));
    setWindowTitle(QStringLiteral("Histórico do Conjunto de Parâmetros"));
    resize(900, 460);
    setResizable(true);
    auto* title = new QLabel(QStringLiteral("Conjunto de parâmetros %1").arg(period), body());
    title->setObjectName(QStringLiteral("lblConjunto"));
    // The row count is set from the entries up front, so the loop below only fills cells that
    // already exist; the five columns match the five header labels.
    auto* grid = new QTableWidget(int(entries.size()), 5, body());
    grid->setObjectName(QStringLiteral("grdHistorico"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Momento"), QStringLiteral("Usuário"), QStringLiteral("Tabela"),
                                     QStringLiteral("Operação"), QStringLiteral("Alterações")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(true);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < int(entries.size()); ++r) {
        const HistoryEntry& e = entries[std::size_t(r)];
        // Each change goes on its own line within one cell; word wrap and the resizeRowsToContents
        // call below make all those lines visible.
        const QStringList texts{QLocale().toString(e.moment, QStringLiteral("dd/MM/yyyy HH:mm:ss")), e.user, e.table,
                                e.operation, e.changes.join(u'\n')};
        for (int c = 0; c < texts.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    // This has to run after every item is set, or each row keeps the default height and shows only
    // the first line of its changes.
    grid->resizeRowsToContents();
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(title);
    layout->addWidget(grid);
}

} // namespace custos::parameters
