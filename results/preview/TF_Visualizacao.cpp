/*
 * A preview window with a toolbar (page navigation, page number, zoom, print, save PDF, close)
 * above a scroll area that holds a PageView. Every change of page goes through goToPage, which
 * clamps the page and ends in updateNavigation to keep the buttons and the spin box in step.
 * applyZoom sets the zoom when the choice in the combo box changes. For the two fit modes it also
 * runs when the viewport is resized, with m_zooming stopping that resize from setting off a second
 * pass.
 */
#include "results/preview/TF_Visualizacao.h"

#include "catalogue/DataModule_Custo.h"
#include "ui/ErrorDisplay.h"
#include "results/export/GridWorkbook.h"
#include "ui/MessageBox.h"
#include "results/print/PagePrinting.h"
#include "results/preview/PageView.h"
#include "results/preview/PrinterDialog.h"
#include "data/SaveDialog.h"
#include "ui/SaveFileDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace custos::results {

namespace {

// The percentages after "Página inteira" and "Largura da página".
const QList<int> percentages{50, 75, 100, 150, 200};

} // namespace

TF_Visualizacao::TF_Visualizacao(data::TDataModule_Custo& module, PrintDocument document, QWidget* parent)
    : QDialog(parent), m_module(module), m_document(std::move(document))
{
    setObjectName(QStringLiteral("F_Visualizacao"));
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(1000, 720);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    auto* tools = new QHBoxLayout(bar);
    tools->setContentsMargins(4, 4, 4, 4);
    m_btnPrimeira = newButton(QStringLiteral("btnPrimeira"), QStringLiteral("Primeira"), QStyle::SP_MediaSkipBackward);
    m_btnAnterior = newButton(QStringLiteral("btnAnterior"), QStringLiteral("Anterior"), QStyle::SP_MediaSeekBackward);
    m_edPagina = new QSpinBox(bar);
    m_edPagina->setObjectName(QStringLiteral("edPagina"));
    // A range of at least 1 keeps the spin box valid when the document has no pages.
    m_edPagina->setRange(1, std::max(1, m_document.pageCount()));
    m_edPagina->setAccessibleName(QStringLiteral("Página"));
    m_lbPaginas = new QLabel(QStringLiteral("de %1").arg(m_document.pageCount()), bar);
    m_lbPaginas->setObjectName(QStringLiteral("lbPaginas"));
    m_btnProxima = newButton(QStringLiteral("btnProxima"), QStringLiteral("Próxima"), QStyle::SP_MediaSeekForward);
    m_btnUltima = newButton(QStringLiteral("btnUltima"), QStringLiteral("Última"), QStyle::SP_MediaSkipForward);
    m_cbZoom = new QComboBox(bar);
    m_cbZoom->setObjectName(QStringLiteral("cbZoom"));
    m_cbZoom->addItem(QStringLiteral("Página inteira"));
    m_cbZoom->addItem(QStringLiteral("Largura da página"));
    for (int p : percentages)
        m_cbZoom->addItem(QStringLiteral("%1%").arg(p));
    m_btnImprimir = newButton(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), QStyle::SP_FileDialogDetailedView);
    m_btnSalvarPDF = newButton(QStringLiteral("btnSalvarPDF"), QStringLiteral("Salvar PDF"), QStyle::SP_DialogSaveButton);
    m_btnFechar = newButton(QStringLiteral("btnFechar"), QStringLiteral("Fechar"), QStyle::SP_DialogCloseButton);
    for (QWidget* w : std::initializer_list<QWidget*>{m_btnPrimeira, m_btnAnterior, m_edPagina, m_lbPaginas, m_btnProxima,
                                                      m_btnUltima, m_cbZoom})
        tools->addWidget(w);
    tools->addSpacing(16);
    tools->addWidget(m_btnImprimir);
    tools->addWidget(m_btnSalvarPDF);
    tools->addStretch(1);
    tools->addWidget(m_btnFechar);

    m_ScrollBox = new QScrollArea(this);
    m_ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    m_ScrollBox->setAlignment(Qt::AlignCenter);
    m_ScrollBox->setBackgroundRole(QPalette::Dark);
    // Made without a parent; setWidget gives the scroll area ownership of it.
    m_page = new PageView(m_document);
    m_ScrollBox->setWidget(m_page);
    // Viewport resizes reach eventFilter, so the fit modes can follow the window's size.
    m_ScrollBox->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_ScrollBox, 1);

    connect(m_btnPrimeira, &QToolButton::clicked, this, [this] { goToPage(0); });
    connect(m_btnAnterior, &QToolButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(m_btnProxima, &QToolButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connect(m_btnUltima, &QToolButton::clicked, this, [this] { goToPage(m_document.pageCount() - 1); });
    // The spin box counts from 1 and goToPage counts from 0.
    connect(m_edPagina, &QSpinBox::valueChanged, this, [this](int number) { goToPage(number - 1); });
    connect(m_cbZoom, &QComboBox::currentIndexChanged, this, &TF_Visualizacao::applyZoom);
    connect(m_btnImprimir, &QToolButton::clicked, this, ui::guardedSlot(this, &TF_Visualizacao::Imprimir));
    connect(m_btnSalvarPDF, &QToolButton::clicked, this, [this] { ui::guarded(this, [this] { SalvarPDF(); }); });
    connect(m_btnFechar, &QToolButton::clicked, this, &QDialog::close);

    // A document without pages can be neither printed nor saved.
    m_btnImprimir->setEnabled(m_document.pageCount() > 0);
    m_btnSalvarPDF->setEnabled(m_document.pageCount() > 0);
    // The zoom items were added before the combo box was connected, so no index change was
    // signalled. This call sets the first zoom, whole page.
    applyZoom();
    updateNavigation();
}

TF_Visualizacao::~TF_Visualizacao() = default;

TF_Visualizacao* TF_Visualizacao::preview(data::TDataModule_Custo& module, PrintDocument document, QWidget* parent)
{
    auto* window = new TF_Visualizacao(module, std::move(document), parent);
    // The window deletes itself when it is closed, so the pointer returned is good only while the
    // window is open. show does not block, so preview returns at once.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->showMaximized();
    return window;
}

QToolButton* TF_Visualizacao::newButton(const QString& objectName, const QString& text, int icon)
{
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolTip(text);
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

int TF_Visualizacao::currentPage() const
{
    return m_page->page();
}

double TF_Visualizacao::zoom() const
{
    return m_page->zoom();
}

void TF_Visualizacao::goToPage(int page)
{
    // For example, with 5 pages a request for page 7 becomes 4 and -1 becomes 0. With no pages
    // every request becomes 0.
    page = std::clamp(page, 0, std::max(0, m_document.pageCount() - 1));
    // Staying on the same page keeps the scroll position; a new page starts at its top.
    if (page != currentPage()) {
        m_page->showPage(page, zoom());
        m_ScrollBox->verticalScrollBar()->setValue(0);
    }
    updateNavigation();
}

// The zoom of the item chosen: the whole page or its width in the visible area, or a percentage.
void TF_Visualizacao::applyZoom()
{
    const QSizeF paper = m_page->paperSize();
    // For example, a viewport of 840 × 700 gives an area of 800 × 660. Letter paper (816 × 1056)
    // then fits the whole page at min(0.98, 0.625) = 0.625.
    const QSize area = m_ScrollBox->viewport()->size() - QSize(40, 40);
    double zoom = 1;
    switch (m_cbZoom->currentIndex()) {
    case PaginaInteira:
        zoom = std::min(area.width() / paper.width(), area.height() / paper.height());
        break;
    case LarguraPagina:
        // The width of a vertical scroll bar is set aside, since a page taller than the view shows
        // one.
        zoom = (m_ScrollBox->viewport()->width() - 40 - m_ScrollBox->verticalScrollBar()->sizeHint().width()) /
               paper.width();
        break;
    default:
        // Items 2 to 6 map onto percentages[0] to [4]: item 4 is 100%, a zoom of 1.0.
        zoom = percentages[m_cbZoom->currentIndex() - 2] / 100.0;
    }
    m_zooming = true; // the page's new size may show or hide a scroll bar, resizing the area
    // A zoom of at least 0.1 keeps a tiny or collapsed viewport from giving a zero or negative
    // zoom.
    m_page->showPage(currentPage(), std::max(zoom, 0.1));
    m_zooming = false;
}

void TF_Visualizacao::updateNavigation()
{
    const int page = currentPage();
    // With no pages, last is -1 and the page is 0, so all four navigation buttons are disabled.
    const int last = m_document.pageCount() - 1;
    m_btnPrimeira->setEnabled(page > 0);
    m_btnAnterior->setEnabled(page > 0);
    m_btnProxima->setEnabled(page < last);
    m_btnUltima->setEnabled(page < last);
    // Blocking signals keeps the spin box's valueChanged from calling goToPage again.
    const QSignalBlocker blocker(m_edPagina);
    m_edPagina->setValue(page + 1);
}

bool TF_Visualizacao::eventFilter(QObject* watched, QEvent* event)
{
    // Percentage zooms stay fixed when the window is resized; only the two fit modes are
    // recomputed.
    if (watched == m_ScrollBox->viewport() && event->type() == QEvent::Resize && !m_zooming &&
        (m_cbZoom->currentIndex() == PaginaInteira || m_cbZoom->currentIndex() == LarguraPagina))
        applyZoom();
    return QDialog::eventFilter(watched, event);
}

void TF_Visualizacao::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        goToPage(currentPage() + 1);
        return;
    case Qt::Key_PageUp:
        goToPage(currentPage() - 1);
        return;
    default:
        // Every other key goes to QDialog, so Escape still closes the window.
        QDialog::keyPressEvent(event);
    }
}

// The printer's dialog first; the pages laid out again for the paper and orientation chosen
// there, the range chosen printed.
void TF_Visualizacao::Imprimir()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(int(PrintDocument::pixelsPerInch)); // as the PDF file: see writePdf
    printer.setPageLayout(m_document.layout());
    printer.setDocName(m_document.heading().window);
    printer.setCreator(QStringLiteral("Varnelle CUSTOS"));
    if (!askPrinter(printer, m_document.pageCount(), this))
        return;
    // The copy is laid out for the paper chosen; the preview keeps its own layout.
    PrintDocument printed = m_document;
    printed.setLayout(printer.pageLayout());
    // The printer counts pages from 1 and printPages from 0, so pages 2 to 3 become 1 to 2.
    if (printer.printRange() == QPrinter::PageRange)
        printPages(printed, printer, printer.fromPage() - 1, printer.toPage() - 1);
    else
        printPages(printed, printer);
}

QString TF_Visualizacao::SalvarPDF()
{
    // The same dialog object is set up by the workbook export, so each field is set again here.
    data::TSaveDialog& dialog = m_module.exportDialog();
    dialog.setDefaultExtension(QStringLiteral("pdf"));
    dialog.setFilter(QStringLiteral("Arquivo PDF|*.pdf"));
    dialog.setFileName(m_document.heading().window);
    const QString fileName = ui::executeSaveDialog(dialog, this);
    if (fileName.isEmpty())
        return {};
    writePdf(fileName, m_document);
    // The PDF is confirmed with the same "gerado com sucesso" text as a workbook.
    ui::showMessage(ui::MessageType::Information, ui::MessageButtons::Ok, workbookWrittenText(fileName), this);
    return fileName;
}

} // namespace custos::results
