/*
 * Builds the grid view that fills a result page. The view takes its grid content's object name,
 * runs each typed value through negativePriceConfirmed, and uses the shared inactive selection
 * style. When a PriceLock is given, its apply slot runs whenever a row is about to receive the
 * focus.
 */
#include "results/common/ResultViews.h"

#include "ui/grid/GridColumn.h"
#include "ui/grid/GridContent.h"
#include "ui/grid/GridView.h"
#include "ui/MessageBox.h"
#include "results/common/PriceLock.h"

#include <QLocale>
#include <QVBoxLayout>

namespace custos::results {

namespace {

// A negative price typed into a view goes into the row only when the user confirms it.
bool negativePriceConfirmed(const grid::GridColumn& column, const QVariant& value, QWidget* view)
{
    // Only a non-null value below zero in the PRECO column asks: -3.5 there shows the question,
    // while -3.5 in another column, 0 or an empty value passes at once.
    if (column.fieldName() != QLatin1String("PRECO") || value.isNull() || value.toDouble() >= 0)
        return true;
    // The price is shown in the user's locale with the shortest digits that keep its value, and
    // only Yes returns true.
    return ui::showMessage(ui::MessageType::Confirmation, ui::MessageButtons::YesNo,
                           QStringLiteral("O preço digitado, %1, é negativo.\rDeseja gravar o preço negativo?")
                               .arg(QLocale().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest)),
                           view)
        == ui::MessageResult::Yes;
}

} // namespace

grid::GridView* newView(QWidget* page, grid::GridContent& grid, PriceLock* lock)
{
    auto* view = new grid::GridView(&grid, page);
    view->setObjectName(grid.objectName());
    // The view is captured so that the confirmation box is parented to it.
    view->setValueCheck([view](const grid::GridColumn& column, const QVariant& value) {
        return negativePriceConfirmed(column, value, view);
    });
    view->setInactiveSelectionStyle(grid::SharedStyles::cxStyle20());
    if (lock)
        QObject::connect(view, &grid::GridView::rowAboutToReceiveFocus, lock, &PriceLock::apply);
    // The layout is set on page with zero margins, so the view covers the whole page.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return view;
}

} // namespace custos::results
