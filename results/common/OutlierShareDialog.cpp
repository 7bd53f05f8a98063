/*
 * Asks, in a modal number dialog, for the outlier share in percent and stores it as a fraction.
 */
#include "results/common/OutlierShareDialog.h"

#include "results/common/PriceOutlier.h"

#include <QInputDialog>

namespace custos::results {

void askOutlierShare(QWidget* parent)
{
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("F_VariacaoMaximaPreco"));
    dialog.setWindowTitle(QStringLiteral("Variação Máxima do Preço"));
    dialog.setLabelText(QStringLiteral("Confirmar o preço digitado que difere do preço original em mais de (%):"));
    dialog.setInputMode(QInputDialog::DoubleInput);
    dialog.setDoubleDecimals(1);
    // The lowest allowed value, 0.1 %, keeps the share above zero, so setOutlierShare does not
    // throw here. For example, 50 typed is stored as 0.5.
    dialog.setDoubleRange(0.1, 10000);
    dialog.setDoubleValue(outlierShare() * 100);
    if (dialog.exec() == QDialog::Accepted)
        setOutlierShare(dialog.doubleValue() / 100);
}

} // namespace custos::results
