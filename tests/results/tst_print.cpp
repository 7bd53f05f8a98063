// The printed pages of grids, read back with pdftotext: every line of each grid as the grid
// shows it (group rows, rows, group footers, the footer) in order, the heading and the foot on
// every page, the column captions repeated on each page; a grid wider than the page scaled to
// the page's width with every word inside the page; a file that cannot be written refused with
// a message and nothing left behind.

#include "tests/grid/ProductRows.h"
#include "tests/support/PdfReader.h"

#include "results/export/ExportError.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridContent.h"
#include "ui/grid/MemoryRowSource.h"
#include "results/print/PagePrinting.h"
#include "results/print/PrintDocument.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace custos;
using namespace custos::grid;
using custos::results::PrintDocument;

namespace {

// The product list grouped by GRUPO, weight and value summed per group, the value in the
// footer; columns width wide each, the rows repeated copies times.
struct ProductGrid
{
    ProductGrid(int width, int copies)
    {
        test::loadProducts(source);
        if (copies > 1) {
            const auto& rows = test::productRows();
            MemoryRowSource* s = &source;
            s->load(int(rows.size()) * copies, [&](int r, int f) -> QVariant {
                const test::ProductRow& p = rows[std::size_t(r) % rows.size()];
                switch (test::ProductField(f)) {
                case test::GRUPO: return p.group;
                case test::MERC: return p.market;
                case test::CODIGO: return p.code + 10000 * (r / int(rows.size()));
                case test::PRODUTO: return p.name;
                case test::PESO: return p.weight;
                case test::VALOR: return p.value * (1 + r);
                case test::CRITERIO: return p.criterion;
                case test::SEL: return 0;
                }
                return {};
            });
        }
        GridBand* produto = content.addBand(QStringLiteral("Produto"));
        GridBand* valores = content.addBand(QStringLiteral("Valores"));
        valores->setHeaderStyle(SharedStyles::cxStyle7());
        content.addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), produto, width);
        content.addColumn(QStringLiteral("PRODUTO"), QStringLiteral("Descrição do Produto"), produto, width);
        content.addColumn(QStringLiteral("GRUPO"), QStringLiteral("Grupo"), produto, width);
        content.addColumn(QStringLiteral("PESO"), QStringLiteral("Peso Líquido"), valores, width);
        content.addColumn(QStringLiteral("VALOR"), QStringLiteral("Receita Total"), valores, width)
            ->setContentStyle(SharedStyles::cxStyle7());
        content.addColumn(QStringLiteral("CRITERIO"), QStringLiteral("Critério da Receita"), valores, width);
        content.setFooterVisible(true);
        content.model().addGroupSummary({content.column(QStringLiteral("PESO")), {}, QStringLiteral("#,0.000"),
                                         Qt::AlignRight, {}});
        content.model().addGroupSummary({content.column(QStringLiteral("VALOR")), {}, QStringLiteral("#,0.00"),
                                         Qt::AlignRight, {}});
        content.model().addFooterSummary({content.column(QStringLiteral("VALOR")), {}, QStringLiteral("#,0.00"),
                                          Qt::AlignRight, {}});
        content.setSource(&source);
        content.model().setGrouping({{content.column(QStringLiteral("GRUPO")), Qt::AscendingOrder}});
        content.model().expandAll();
    }
    MemoryRowSource source;
    GridContent content;
};

results::PrintHeading heading()
{
    return {QStringLiteral("Resultado do Abate"), QStringLiteral("1"), QDate(2024, 3, 15), QStringLiteral("ANALISTA"),
            QDateTime(QDate(2024, 3, 16), QTime(7, 45))};
}

} // namespace

class TestPrint : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

private Q_SLOTS:
    void everyLineOnItsPages_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<bool>("severalPages");
        QTest::newRow("fits the page") << 110 << 1 << false << false;
        QTest::newRow("wider than the page") << 420 << 1 << true << false;
        QTest::newRow("longer than a page") << 110 << 40 << false << true;
        QTest::newRow("wider and longer") << 600 << 40 << true << true;
    }
    void everyLineOnItsPages()
    {
        QFETCH(int, width);
        QFETCH(int, copies);
        QFETCH(bool, scaled);
        QFETCH(bool, severalPages);
        ProductGrid products(width, copies);
        ProductGrid second(90, 1);
        const PrintDocument document(heading(), {{QStringLiteral("Custo-Produtos"), &products.content},
                                                 {QStringLiteral("Resumo"), &second.content}});
        QCOMPARE(document.gridScale(0) < 1, scaled);
        QCOMPARE(document.gridScale(1), 1.0);
        const QString file = m_folder.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        results::writePdf(file, document);

        const QStringList pages = test::pdfPages(file);
        QCOMPARE(pages.size(), document.pageCount());
        QCOMPARE(pages.size() > 2, severalPages);
        // The first grid on the pages before the last, the second on the last page alone.
        const QString first = pages.mid(0, pages.size() - 1).join(QChar(u'\n'));
        const QString noMissing;
        QCOMPARE(test::missingLine(first, buildExportView(products.content)), noMissing);
        QCOMPARE(test::missingLine(pages.last(), buildExportView(second.content)), noMissing);
        // The footer's total and a group footer's, as the grid shows them.
        QVERIFY(test::withoutSpaces(first).contains(test::withoutSpaces(products.content.model().footerText(
            products.content.model().unfilteredTree(), products.content.column(QStringLiteral("VALOR"))))));
        for (int p = 0; p < pages.size(); ++p) {
            const QString page = test::withoutSpaces(pages[p]);
            for (const QString& wanted :
                 {QStringLiteral("Resultado do Abate"), QStringLiteral("Unidade: 1"), QStringLiteral("Dia: 15/03/2024"),
                  QStringLiteral("Impresso por ANALISTA em 16/03/2024 07:45"),
                  QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages.size()), QStringLiteral("Descrição do Produto"),
                  QStringLiteral("Critério da Receita"), QStringLiteral("Valores"),
                  QString(QStringLiteral("Planilha: ") + (p + 1 < pages.size() ? QStringLiteral("Custo-Produtos") : QStringLiteral("Resumo")))})
                QVERIFY2(page.contains(test::withoutSpaces(wanted)), qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(wanted)));
        }
        // Landscape, and nothing drawn past the page's edges: scaled, not cut.
        const test::PdfWords words = test::pdfWords(file);
        QCOMPARE(int(words.pages.size()), pages.size());
        for (const QSizeF& size : words.pages)
            QVERIFY(size.width() > size.height());
        for (const test::PdfWord& word : words.words)
            QVERIFY2(word.xMin >= 0 && word.xMax <= words.pages[std::size_t(word.page)].width() &&
                         word.yMax <= words.pages[std::size_t(word.page)].height(),
                     qPrintable(word.text));
    }

    // A portrait page holds fewer columns: the same grid is scaled further, its lines all there.
    void anotherPageLayout()
    {
        ProductGrid products(200, 1);
        PrintDocument document(heading(), {{QStringLiteral("Custo-Produtos"), &products.content}});
        const double landscape = document.gridScale(0);
        QPageLayout portrait = document.layout();
        portrait.setOrientation(QPageLayout::Portrait);
        document.setLayout(portrait);
        QVERIFY(document.gridScale(0) < landscape);
        const QString file = m_folder.filePath(QStringLiteral("retrato.pdf"));
        results::writePdf(file, document);
        QCOMPARE(test::missingLine(test::pdfPages(file).join(QChar(u'\n')), buildExportView(products.content)), QString());
    }

    // A file that cannot be made is refused with the reason; an existing file of the name is
    // left as it was when the document has nothing to print.
    void refusedFiles()
    {
        ProductGrid products(100, 1);
        const PrintDocument document(heading(), {{QStringLiteral("Custo-Produtos"), &products.content}});
        const QTemporaryDir folder;
        QVERIFY_THROWS_EXCEPTION(results::ExportError,
                                 results::writePdf(folder.filePath(QStringLiteral("não existe/a.pdf")), document));
        const QString existing = folder.filePath(QStringLiteral("existente.pdf"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("antes") == 5);
        file.close();
        QVERIFY_THROWS_EXCEPTION(results::ExportError, results::writePdf(existing, PrintDocument(heading(), std::vector<results::ExportedGrid>{})));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("antes"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("existente.pdf")});
    }
};

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
