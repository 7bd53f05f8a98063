/*
 * Paints one page of a PrintDocument at a zoom. The widget's size is the paper at
 * PrintDocument::pixelsPerInch, times the zoom, plus a grey border. showPage sets the page and
 * zoom, resizes the widget and repaints it.
 */
#include "results/preview/PageView.h"

#include "results/print/PrintDocument.h"

#include <QPainter>

namespace custos::results {

namespace {
constexpr int ground = 12; // grey around the sheet
} // namespace

PageView::PageView(const PrintDocument& document, QWidget* parent) : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("Pagina"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(p);
}

QSizeF PageView::paperSize() const
{
    return m_document.layout().fullRect(QPageLayout::Inch).size() * PrintDocument::pixelsPerInch;
}

void PageView::showPage(int page, double zoom)
{
    m_page = page;
    m_zoom = zoom;
    resize(sizeHint());
    updateGeometry();
    update();
}

QSize PageView::sizeHint() const
{
    // For example, Letter paper (8.5 × 11 in) at 96 pixels per inch is 816 × 1056. At zoom 0.5
    // that becomes 408 × 528, and the border brings it to 432 × 552.
    return (paperSize() * m_zoom).toSize() + QSize(2 * ground, 2 * ground);
}

void PageView::paintEvent(QPaintEvent*)
{
    // A page out of range, including any page of an empty document, shows only the grey
    // background.
    if (m_page < 0 || m_page >= m_document.pageCount())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF sheet(QPointF(ground, ground), paperSize() * m_zoom);
    painter.fillRect(sheet.translated(4, 4), QColor(0x40, 0x40, 0x40));
    painter.fillRect(sheet, Qt::white);
    painter.translate(sheet.topLeft());
    painter.scale(m_zoom, m_zoom);
    const QRectF printable = m_document.layout().paintRect(QPageLayout::Inch);
    // The origin moves to the printable area's corner in unscaled pixels, so paintPage draws in
    // the same coordinates it uses on paper.
    painter.translate(printable.topLeft() * PrintDocument::pixelsPerInch);
    m_document.paintPage(painter, m_page);
}

} // namespace custos::results
