/*
 * Shows an ImportPreview as a read-only grid, one row per sheet line, with a summary and two
 * buttons underneath. Refused lines are painted red, and the summary gains an instruction whenever
 * any line is refused. "&Gravar" accepts the dialog and "&Cancelar" rejects it, so the caller
 * reads the exec result to decide whether to go on and write.
 */
#include "parameters/TF_ImportaPrecosReferencia.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace custos::parameters {

namespace {

// An absent price leaves the cell blank; a present one is shown with two decimals in the user's
// locale, so 1234.5 reads "1.234,50" under a Portuguese locale.
QString price(const std::optional<double>& value)
{
    return value ? QLocale().toString(*value, 'f', 2) : QString();
}

} // namespace

TF_ImportaPrecosReferencia::TF_ImportaPrecosReferencia(const ImportPreview& preview, QWidget* parent)
    : ui::TCF_Single_Form7(parent)
{
    setObjectName(QStringLiteral("F_ImportaPrecosReferencia"));
    setWindowTitle(QStringLiteral("Importar Preços de Referência"));
    resize(900, 480);
    setResizable(true);
    auto* grid = new QTableWidget(int(preview.lines.size()), 7, body());
    grid->setObjectName(QStringLiteral("grdPrevia"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Linha"), QStringLiteral("Código"), QStringLiteral("Produto"),
                                     QStringLiteral("Preço atual"), QStringLiteral("Preço novo"), QStringLiteral("Situação"),
                                     QStringLiteral("Motivo")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < int(preview.lines.size()); ++r) {
        const ImportLine& l = preview.lines[std::size_t(r)];
        // The order must match the header labels; indexes 0, 3 and 4 are the line number and the
        // two prices, which are the columns right-aligned below.
        const QStringList texts{QString::number(l.line), l.code, l.product, price(l.current), price(l.price), stateText(l.state),
                                l.reason};
        for (int c = 0; c < texts.size(); ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c == 0 || c == 3 || c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Every cell of a refused line is coloured, not just its state column.
            if (l.state == ImportState::Refused)
                item->setForeground(QBrush(Qt::red));
            grid->setItem(r, c, item);
        }
    }
    // The "nothing will be written" sentence is added only when at least one line is refused.
    auto* summary = new QLabel(preview.summary() + (preview.count(ImportState::Refused) > 0
                                                        ? QStringLiteral(". Corrija as linhas recusadas: nada será gravado.")
                                                        : QString()),
                               body());
    summary->setObjectName(QStringLiteral("lblResumo"));
    auto* gravar = new QPushButton(QStringLiteral("&Gravar"), body());
    gravar->setObjectName(QStringLiteral("btnGravar"));
    // Whether writing is possible is left to ImportPreview::canApply; when it is false, the button
    // stays disabled.
    gravar->setEnabled(preview.canApply());
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), body());
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Accepting makes exec return QDialog::Accepted, which the caller treats as the user's request
    // to write.
    connect(gravar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary, 1);
    buttons->addWidget(gravar);
    buttons->addWidget(cancelar);
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(grid);
    layout->addLayout(buttons);
}

} // namespace custos::parameters
