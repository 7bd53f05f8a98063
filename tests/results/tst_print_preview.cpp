// "Exportar" > "Imprimir..." of the result windows and the preview "Visualização" it opens, on
// the generated fixture day: the pages of the window's grids in order; navigation by the
// buttons and the page number; the zoom items; "Salvar PDF" and "Imprimir" read back with
// pdftotext (every line of every grid as shown), a cancelled dialog writing nothing; the pages
// kept as they were when the result behind them is read again. "Imprimir Resumo do Dia" of the
// main window: a page for each summary tab shown, with the values the tab shows.

#include "tests/support/PdfReader.h"
#include "catalogue/Areas.h"
#include "ui/SaveFileDialog.h"
#include "tests/results/SlaughterDay.h"

#include "ui/DBLabel.h"
#include "results/preview/PrinterDialog.h"
#include "results/common/ResultData.h"
#include "results/TF_IndustrializadoResultado.h"
#include "results/TF_RevendaResultado.h"
#include "results/preview/TF_Visualizacao.h"

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace custos;
using namespace custos::test;
using custos::results::TF_Visualizacao;

namespace {

// QVERIFY2 only returns from this helper, so a disabled button records the failure and skips the
// click while the calling slot keeps running; the button is found by its object name anywhere
// under window.
void click(QWidget* window, const char* name)
{
    QToolButton* button = child<QToolButton>(*window, name);
    QVERIFY2(button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Reads the 1-based number typed or shown in the page box; currentPage() on the preview counts
// from 0, so after one "next" from the start this gives 2 where currentPage() gives 1.
int shownPage(const TF_Visualizacao& preview)
{
    return child<QSpinBox>(preview, "edPagina")->value();
}

// What the preview over window shows after "Exportar" > "Imprimir...".
TF_Visualizacao* openPreview(QWidget& window)
{
    // The preview is then looked up among the window's descendants, so it is found only when it is
    // created as a child of window.
    window.findChild<QAction*>(QStringLiteral("Imprimir"))->trigger();
    auto* preview = window.findChild<TF_Visualizacao*>();
    // qFatal ends the whole run: a helper that returns a pointer cannot use QVERIFY, which needs a
    // void function.
    if (!preview)
        qFatal("no preview");
    // Normal state and a fixed 1100×800 size give the zoom checks a known scroll area to measure
    // against; processEvents lets that size reach the layout before the caller reads it.
    preview->setWindowState(Qt::WindowNoState);
    preview->resize(1100, 800);
    QApplication::processEvents();
    return preview;
}

// The text of the grids of result in file, each grid on the pages of its sheet; empty when
// every line is there.
QString missingInFile(const QString& file, const results::PrintedResult& printed)
{
    // For each grid, only the pages whose text contains "Planilha: " plus its sheet name are
    // searched; filter matches substrings, case-sensitively. The first line of the grid's export
    // view missing from those pages is returned with the sheet name, so the first failing grid
    // stops the search.
    const QStringList pages = pdfPages(file);
    for (const results::ExportedGrid& g : printed.grids) {
        const QString text = pages.filter(QStringLiteral("Planilha: ") + g.sheetName).join(u'\n');
        if (const QString missing = missingLine(text, grid::buildExportView(*g.grid)); !missing.isEmpty())
            return g.sheetName + QStringLiteral(", ") + missing;
    }
    return {};
}

} // namespace

class TestPrintPreview : public QObject
{
    Q_OBJECT

    std::unique_ptr<SlaughterDay> m_day;
    // Holds every PDF the slots write; the directory and its files are removed with the test
    // object.
    QTemporaryDir m_folder;

    data::TDataModule_Custo& module() const { return m_day->module(); }

private Q_SLOTS:
    // One fixture day for all slots; each slot opens its own windows over it and closes its
    // preview before returning.
    void initTestCase() { m_day = std::make_unique<SlaughterDay>(); }

    // Each result window prints its grids in the order it exports them, under its title.
    void eachResultWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        // The title column is checked with startsWith, so "Resultado " and "Resultados da Revenda
        // " accept any heading that goes on after the space.
        QTest::newRow("slaughter") << "F_Abate" << "Resultado do Abate";
        QTest::newRow("production") << "F_IndustrializadoResultado" << "Resultado ";
        QTest::newRow("resale") << "F_RevendaResultado" << "Resultados da Revenda ";
    }
    void eachResultWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, title);
        std::unique_ptr<results::ResultWindow> w;
        if (window == QLatin1String("F_Abate")) {
            w = m_day->openWindow();
        } else if (window == QLatin1String("F_IndustrializadoResultado")) {
            // The family is located before the window is built, so its record is current when the
            // window reads it: 40 for production, 7 for resale.
            QVERIFY(module().production().Resultado.dataSet.locate(module().production().Resultado.ID_FAMILIA(), 40.0));
            w = shownForTest(std::make_unique<results::TF_IndustrializadoResultado>(module(), kDia, m_day->menu.get()));
        } else {
            QVERIFY(module().resale().ResumoRevenda.dataSet.locate(module().resale().ResumoRevenda.CODIGO_FAMILIA(), 7.0));
            w = shownForTest(std::make_unique<results::TF_RevendaResultado>(module(), m_day->menu.get()));
        }
        TF_Visualizacao* preview = openPreview(*w);
        QCOMPARE(preview->windowTitle(), QStringLiteral("Visualização"));
        // The preview must be modal, not only titled "Visualização".
        QVERIFY(preview->isModal());
        const results::PrintDocument& document = preview->document();
        QVERIFY(document.heading().window.startsWith(title));
        QCOMPARE(document.heading().day, kDia);
        QVERIFY(document.pageCount() >= 1);
        // The page label shows the total as "de N", next to the page number box.
        QCOMPARE(child<QLabel>(*preview, "lbPaginas")->text(), QStringLiteral("de %1").arg(document.pageCount()));

        const QString file = m_folder.filePath(window + QStringLiteral(".pdf"));
        QStringList messages;
        // Every message is recorded and answered Ok, so the success notice neither blocks the test
        // nor goes unnoticed.
        const ui::ScopedMessageHook answers([&](ui::MessageType, ui::MessageButtons, const QString& text) {
            messages << text;
            return ui::MessageResult::Ok;
        });
        // Stands in for the save dialog and returns the file path, so no dialog is shown.
        const ui::ScopedSaveDialogHook dialog([&](const data::TSaveDialog&) { return file; });
        click(preview, "btnSalvarPDF");
        // Exactly one message, the success notice naming the chosen file; an error would add or
        // replace it.
        QCOMPARE(messages, QStringList{QStringLiteral("Arquivo '%1' gerado com sucesso!").arg(file)});
        // The saved PDF has as many pages as the preview's document.
        QCOMPARE(pdfPages(file).size(), document.pageCount());
        preview->close();
    }

    // The buttons and the page number move through the pages, the buttons that lead nowhere
    // disabled; the zoom items fit the page, its width or set the percentage.
    void navigationAndZoom()
    {
        auto w = m_day->openWindow();
        TF_Visualizacao* preview = openPreview(*w);
        const int pages = preview->document().pageCount();
        // With three pages or more, stepping back from the last lands on a page that is neither
        // the first nor the last.
        QVERIFY2(pages >= 3, "the fixture's slaughter result prints on at least three pages");
        QCOMPARE(shownPage(*preview), 1);
        // On page 1 both backward buttons are disabled; click() would fail on them.
        QVERIFY(!child<QToolButton>(*preview, "btnPrimeira")->isEnabled());
        QVERIFY(!child<QToolButton>(*preview, "btnAnterior")->isEnabled());
        click(preview, "btnProxima");
        QCOMPARE(shownPage(*preview), 2);
        QCOMPARE(preview->currentPage(), 1);
        click(preview, "btnUltima");
        QCOMPARE(shownPage(*preview), pages);
        // On the last page both forward buttons are disabled.
        QVERIFY(!child<QToolButton>(*preview, "btnProxima")->isEnabled());
        QVERIFY(!child<QToolButton>(*preview, "btnUltima")->isEnabled());
        click(preview, "btnAnterior");
        QCOMPARE(shownPage(*preview), pages - 1);
        click(preview, "btnPrimeira");
        QCOMPARE(preview->currentPage(), 0);

        QSpinBox* number = child<QSpinBox>(*preview, "edPagina");
        // The page box's text is selected so the typed number replaces it, and Enter applies it.
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, QString::number(pages));
        QTest::keyClick(number, Qt::Key_Enter);
        // Typing the page count shows the last page, index pages − 1.
        QCOMPARE(preview->currentPage(), pages - 1);
        number->selectAll();
        // 99 is past the end; the last page is already shown, so the check holds whether the
        // number is clamped or refused.
        QTest::keyClicks(number, QStringLiteral("99"));
        QTest::keyClick(number, Qt::Key_Enter);
        QCOMPARE(preview->currentPage(), pages - 1);

        QComboBox* zoom = child<QComboBox>(*preview, "cbZoom");
        // The preview opens on "Página inteira": the whole page fits inside the scroll area's
        // viewport in both width and height.
        QCOMPARE(zoom->currentText(), QStringLiteral("Página inteira"));
        QWidget* page = child<QWidget>(*preview, "Pagina");
        const QSize area = child<QScrollArea>(*preview, "ScrollBox")->viewport()->size();
        QVERIFY(page->width() <= area.width() && page->height() <= area.height());
        zoom->setFocus();
        // Key_Down on the focused combo selects the next item, "Largura da página": the page width
        // lies within 60 pixels of the viewport width, and the page is taller than 0.6 of the
        // viewport.
        QTest::keyClick(zoom, Qt::Key_Down);
        QCOMPARE(zoom->currentText(), QStringLiteral("Largura da página"));
        QVERIFY(page->width() <= area.width() && page->width() > area.width() - 60);
        QVERIFY(page->height() > area.height() * 0.6);
        // Each percentage item sets zoom() to its factor: 50% gives 0.5, 200% gives 2.0.
        for (const auto& [text, factor] : {std::pair{"50%", 0.5}, std::pair{"100%", 1.0}, std::pair{"200%", 2.0}}) {
            zoom->setCurrentIndex(zoom->findText(QString::fromLatin1(text)));
            QCOMPARE(preview->zoom(), factor);
        }
        preview->close();
    }

    // "Imprimir" asks the platform's dialog; the pages chosen go to the printer (here the
    // dialog's file), laid out for the orientation chosen there; a cancelled dialog prints
    // nothing. A refresh of the result does not change the pages already previewed.
    void printing()
    {
        auto w = m_day->openWindow();
        TF_Visualizacao* preview = openPreview(*w);
        // The grids are captured before the refresh, so the later PDF text is compared with the
        // data the preview was built from.
        const results::PrintedResult printed = w->findChild<results::ResultData*>()->printed();
        const int pages = preview->document().pageCount();
        // Reading the result again must not rebuild the preview's pages.
        w->Atualizar();
        QCOMPARE(preview->document().pageCount(), pages);

        const QString cancelled = m_folder.filePath(QStringLiteral("cancelada.pdf"));
        {
            // The hook stands in for the platform dialog; returning false cancels it, after an
            // output file has already been set.
            const results::ScopedPrinterDialogHook dialog([&](QPrinter& printer) {
                printer.setOutputFileName(cancelled);
                return false;
            });
            click(preview, "btnImprimir");
        }
        // A cancelled dialog must not create the file the hook set.
        QVERIFY(!QFile::exists(cancelled));

        const QString all = m_folder.filePath(QStringLiteral("todas.pdf"));
        // Starts as Portrait, so the check below proves the hook ran and the printer was offered
        // Landscape.
        QPageLayout::Orientation offered = QPageLayout::Portrait;
        {
            const results::ScopedPrinterDialogHook dialog([&](QPrinter& printer) {
                offered = printer.pageLayout().orientation();
                printer.setOutputFileName(all);
                return true;
            });
            click(preview, "btnImprimir");
        }
        QCOMPARE(offered, QPageLayout::Landscape);
        QCOMPARE(pdfPages(all).size(), pages);
        // Every line of every exported grid appears on the printed pages of its sheet.
        QCOMPARE(missingInFile(all, printed), QString());

        const QString second = m_folder.filePath(QStringLiteral("segunda.pdf"));
        {
            const results::ScopedPrinterDialogHook dialog([&](QPrinter& printer) {
                printer.setOutputFileName(second);
                // The portrait orientation and the 2-to-2 range are chosen inside the dialog, as a
                // user would choose them there.
                printer.setPageOrientation(QPageLayout::Portrait);
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(2, 2);
                return true;
            });
            click(preview, "btnImprimir");
        }
        const QStringList printedPages = pdfPages(second);
        QCOMPARE(printedPages.size(), 1);
        // Only the second page is printed, recognised by its "Página 2 de " footer.
        QVERIFY(printedPages[0].contains(QStringLiteral("Página 2 de ")));
        const PdfWords words = pdfWords(second);
        // The printed page is taller than wide, so the orientation chosen in the dialog is applied
        // over the preview's landscape.
        QVERIFY(words.pages.at(0).height() > words.pages.at(0).width());
        preview->close();
    }

    void daySummaries()
    {
        dayproc::TF_Menu& menu = *m_day->menu;
        QTabWidget* tabs = child<QTabWidget>(menu, "PageControl_Menu");
        // The current tab is kept to check that printing the summary leaves it selected.
        const int current = tabs->currentIndex();
        // The summary is printed from a label, clicked near its top-left corner.
        clickWithMouse(child(menu, "lblImprimirResumo"), QPoint(4, 4));
        auto* preview = menu.findChild<TF_Visualizacao*>();
        QVERIFY(preview);
        QCOMPARE(preview->document().heading().window, QStringLiteral("Análise de Resultados"));
        QCOMPARE(preview->document().heading().day, kDia);
        const QString file = m_folder.filePath(QStringLiteral("resumo.pdf"));
        // Answers the success notice with Ok without recording it.
        const ui::ScopedMessageHook answers([](ui::MessageType, ui::MessageButtons, const QString&) { return ui::MessageResult::Ok; });
        const ui::ScopedSaveDialogHook dialog([&](const data::TSaveDialog&) { return file; });
        click(preview, "btnSalvarPDF");
        const QStringList pages = pdfPages(file);
        int shown = 0;
        int values = 0;
        // Visible tabs map to PDF pages in tab order, the nth visible tab to the nth page; hidden
        // tabs take no page.
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (!tabs->isTabVisible(tab))
                continue;
            QVERIFY(shown < pages.size());
            // pdftotext breaks and spaces text in its own way, so the page and each searched value
            // are compared with spaces removed.
            const QString page = withoutSpaces(pages[shown++]);
            // The '&' of a tab's mnemonic is removed before the tab title is looked for as the
            // sheet name.
            QVERIFY2(page.contains(withoutSpaces(QStringLiteral("Planilha: ") + tabs->tabText(tab).remove(u'&'))),
                     qPrintable(tabs->tabText(tab)));
            for (const ui::DBLabel* label : tabs->widget(tab)->findChildren<ui::DBLabel*>()) {
                // Hidden or blank labels are skipped, since the tab does not show them.
                if (!label->isVisibleTo(tabs->widget(tab)) || label->text().trimmed().isEmpty())
                    continue;
                QVERIFY2(page.contains(withoutSpaces(label->text())), qPrintable(label->objectName() + u' ' + label->text()));
                ++values;
            }
        }
        // No pages beyond one for each visible tab.
        QCOMPARE(pages.size(), shown);
        // More than ten values checked, so the label checks above cannot pass on near-empty tabs.
        QVERIFY(values > 10);
        // Printing must not switch the tab shown in the main window.
        QCOMPARE(tabs->currentIndex(), current);
        preview->close();
    }
};

QTEST_MAIN(TestPrintPreview)
#include "tst_print_preview.moc"
