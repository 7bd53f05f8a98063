// The grid conveniences in every window an analyst reads figures in, over the fixture day, with
// the keys and clicks of a user in pt_BR: in each grid of each result window and detail, Ctrl+F
// finds a row by what its product columns show and Ctrl+A, Ctrl+C copies every row with the
// captions; where prices are typed, "Restaurar Preço" restores the product clicked, a price far
// from the original asks first and F5 reads the window again; the sorting and widths a user
// leaves survive "Atualizar" (F5) and the window opened again; the production window's grouping by product group on lines of process type
// "T" joins the user's grouping without undoing it.

#include "catalogue/Areas.h"
#include "results/TF_AbateAproveitamentoDetalhe.h"
#include "results/TF_IndustrializadoResultado.h"
#include "results/TF_IndustrializadoResultadoDetalhe.h"
#include "results/TF_RevendaResultado.h"
#include "results/TF_RevendaResultadoDetalhe.h"
#include "tests/results/SlaughterDay.h"
#include "ui/UserSettings.h"
#include "ui/grid/ColumnLayout.h"
#include "ui/grid/GridSearch.h"
#include "ui/grid/GroupByBox.h"

#include <QClipboard>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

using namespace custos;
using custos::grid::GridView;
using custos::test::child;
using custos::test::kCortes;
using custos::test::kDia;
using custos::test::kLinguicas;
using custos::test::SlaughterDay;
using custos::test::Variation;

namespace {


// A window and the result window it was opened over, if any.
struct Opened
{
    std::unique_ptr<QWidget> under;
    std::unique_ptr<QWidget> window;
};

// The tabs holding widget made current, as a click on each tab would.
void bringForward(QWidget* widget)
{
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
}

// What a user arranges in a grid and expects to find again.
QString arrangement(const GridView& view)
{
    QStringList parts;
    for (const grid::GridColumn* c : view.model().columns())
        parts << c->fieldName() + QLatin1Char(':') + QString::number(c->width());
    for (const grid::GridModel::GroupSpec& g : view.model().grouping())
        parts << QStringLiteral("grupo:") + g.column->fieldName();
    for (const grid::GridModel::SortField& s : view.model().sorting())
        parts << QStringLiteral("ordem:") + s.field + (s.order == Qt::DescendingOrder ? QStringLiteral("-") : QString());
    return parts.join(QLatin1Char(' '));
}

QStringList grouping(const GridView& view)
{
    QStringList fields;
    for (const grid::GridModel::GroupSpec& g : view.model().grouping())
        fields << g.column->fieldName();
    return fields;
}

// The source row of view showing the product of code.
int rowOfProduct(const GridView& view, const QString& code)
{
    const grid::RowSource* rows = view.source();
    const int field = rows->fieldIndex(QStringLiteral("CODIGO_PRODUTO"));
    for (int row = 0; row < rows->rowCount(); ++row)
        if (rows->value(row, field).toString() == code)
            return row;
    qFatal("no product %s in %s", qPrintable(code), qPrintable(view.objectName()));
}

// The product of code clicked in view, on its page.
void productClicked(GridView* view, const QString& code, const char* field = "DESCRICAO_PRODUTO")
{
    bringForward(view);
    const int row = rowOfProduct(*view, code);
    const QRect cell = view->cellRect(view->model().lineOfSourceRow(row), view->column(QString::fromLatin1(field)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    if (view->focusedSourceRow() != row)
        qFatal("the click did not reach product %s", qPrintable(code));
}

QList<GridView*> gridsOf(const QWidget& window)
{
    return window.findChildren<GridView*>();
}

} // namespace

class TestWindowConveniences : public QObject
{
    Q_OBJECT

    std::unique_ptr<SlaughterDay> m_day;

    data::TDataModule_Custo& module() const { return m_day->module(); }

    std::unique_ptr<results::TF_RevendaResultado> openResale()
    {
        if (!module().resale().ResumoRevenda.dataSet.locate(module().resale().ResumoRevenda.CODIGO_FAMILIA(), 7.0))
            qFatal("no resale group");
        return test::shownForTest(std::make_unique<results::TF_RevendaResultado>(module(), m_day->menu.get()));
    }

    Opened open(const QString& name, double family = kLinguicas)
    {
        Opened o;
        if (name == QLatin1String("F_Abate")) {
            o.window = m_day->openWindow();
        } else if (name == QLatin1String("F_IndustrializadoResultado")) {
            o.window = m_day->openFamily(family);
        } else if (name == QLatin1String("F_RevendaResultado")) {
            o.window = openResale();
        } else if (name == QLatin1String("F_AbateAproveitamentoDetalhe")) {
            auto abate = m_day->openWindow();
            o.window = test::openProductDetail<results::TF_AbateAproveitamentoDetalhe>(*abate, module().slaughter().AbateProduto, "1001");
            o.under = std::move(abate);
        } else if (name == QLatin1String("F_IndustrializadoResultadoDetalhe")) {
            auto family = m_day->openFamily(kCortes);
            o.window = test::openProductDetail<results::TF_IndustrializadoResultadoDetalhe>(*family, module().production().Resultado_DT, "3001");
            o.under = std::move(family);
        } else {
            auto resale = openResale();
            if (!module().resale().ResultadoRevenda.dataSet.locate(module().resale().ResultadoRevenda.CODIGO_PRODUTO(), QStringLiteral("4001")))
                qFatal("no resale product");
            o.window = std::make_unique<results::TF_RevendaResultadoDetalhe>(module(), resale.get());
            o.window->show();
            o.under = std::move(resale);
        }
        if (!QTest::qWaitForWindowExposed(o.window.get()))
            qFatal("%s is not shown", qPrintable(name));
        return o;
    }

    // Each product's stored price of the price table that from joins to the products (v), by
    // code, but for the product except.
    QString storedPrices(const QString& from, const QString& except = {}) const
    {
        return m_day->scalar(QStringLiteral("select string_agg(distinct v.codigo_produto || ':' || p.preco::text, ' ')"
                                            " from %1 where v.codigo_produto <> '%2'")
                                 .arg(from, except));
    }
    double storedPrice(const QString& from, const QString& code, const char* column = "preco") const
    {
        return m_day->scalar(QStringLiteral("select distinct p.%1::float8 from %2 where v.codigo_produto = '%3'")
                                 .arg(QLatin1String(column), from, code))
            .toDouble();
    }

    static void windowRows()
    {
        QTest::addColumn<QString>("window");
        for (const char* name : {"F_Abate", "F_IndustrializadoResultado", "F_RevendaResultado", "F_AbateAproveitamentoDetalhe",
                                 "F_IndustrializadoResultadoDetalhe", "F_RevendaResultadoDetalhe"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_day = std::make_unique<SlaughterDay>();
        ui::UserSettings::setUser(QStringLiteral("ANALISTA"));
    }

    void init()
    {
        m_day->day.messages.clear();
        ui::UserSettings().remove(QStringLiteral("grades"));
    }

    void findAndCopyInEveryGrid_data() { windowRows(); }

    // In each grid with rows: Ctrl+F and the text of the last row's first searched column move
    // to a row showing it; Escape closes the box; Ctrl+A, Ctrl+C copy the captions and a line
    // per row.
    void findAndCopyInEveryGrid()
    {
        QFETCH(QString, window);
        Opened o = open(window);
        int tried = 0;
        for (GridView* view : gridsOf(*o.window)) {
            const grid::RowSource* rows = view->source();
            if (!rows || rows->rowCount() == 0)
                continue;
            ++tried;
            const QByteArray where = (window + QLatin1Char('/') + view->objectName()).toUtf8();
            bringForward(view);
            QVERIFY2(view->isVisible(), where.constData());
            const QList<grid::GridColumn*> searched = grid::searchColumns(view->layout());
            QVERIFY2(!searched.isEmpty(), where.constData());
            const int first = view->model().lineOfSourceRow(0);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cellRect(first, searched.first()).center());
            QVERIFY2(view->hasFocus(), where.constData());

            const QString wanted = view->model().cellText(rows->rowCount() - 1, searched.first());
            QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
            auto* text = view->findChild<QLineEdit*>(QStringLiteral("gridFindText"));
            QVERIFY2(text && text->hasFocus(), where.constData());
            QTest::keyClicks(text, wanted);
            if (!wanted.trimmed().isEmpty())
                QVERIFY2(grid::searchKey(view->model().cellText(view->focusedSourceRow(), searched.first()))
                             .contains(grid::searchKey(wanted)),
                         where.constData());
            QTest::keyClick(text, Qt::Key_Escape);
            QVERIFY2(view->hasFocus(), where.constData());

            QGuiApplication::clipboard()->clear();
            QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
            const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
            QVERIFY2(lines.size() == rows->rowCount() + 2, where.constData()); // captions, rows, end of the last
            QVERIFY2(lines[0].contains(searched.first()->caption()), where.constData());
        }
        QVERIFY(tried > 0);
        QVERIFY(m_day->day.messages.empty());
    }

    void priceConveniencesWhereverPricesAreTyped_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("from");
        const QString product = QStringLiteral(" join velko_ven.produto v on v.sequencial_produto = p.sequencial_produto");
        QTest::newRow("F_Abate") << "F_Abate" << "GridCustoProdutos" << "1002"
                                 << QStringLiteral("velko_cst.abate_preco p") + product;
        const QString industrial = QStringLiteral("velko_cst.industrial_preco p join velko_cst.industrial_produto i"
                                                  " on i.id_industrial_preco = p.id_industrial_preco"
                                                  " join velko_ven.produto v on v.sequencial_produto = i.sequencial_produto");
        QTest::newRow("F_IndustrializadoResultado, Custo Produtos")
            << "F_IndustrializadoResultado" << "GridCustoProdutos" << "3001" << industrial;
        QTest::newRow("F_IndustrializadoResultado, Resultado Projetado")
            << "F_IndustrializadoResultado" << "GridResultadoProjetado" << "3002" << industrial;
        QTest::newRow("F_RevendaResultado") << "F_RevendaResultado" << "GridResultado" << "4001"
                                            << QStringLiteral("velko_cst.revenda_preco p") + product;
    }

    // In each grid where prices are typed: "Restaurar Preço" restores the product clicked and
    // no other; a price far from the original asks first, and refused is not saved; F5 reads
    // a price changed meanwhile.
    void priceConveniencesWhereverPricesAreTyped()
    {
        QFETCH(QString, window);
        QFETCH(QString, grid);
        QFETCH(QString, product);
        QFETCH(QString, from);
        const QString table = from.section(QLatin1Char(' '), 0, 0);
        m_day->db().exec(QStringLiteral("UPDATE %1 SET preco = preco_original + 1.5").arg(table));
        m_day->reload();
        Opened o = open(window, kCortes);
        auto* view = o.window->findChild<GridView*>(grid);
        const QString others = storedPrices(from, product);
        productClicked(view, product);
        QStringList questions;
        ui::MessageResult answer = ui::MessageResult::Yes;
        const ui::ScopedMessageHook answered([&](ui::MessageType, ui::MessageButtons, const QString& text) {
            questions << text;
            return answer;
        });
        child<QAction>(*o.window, "RestaurarPreco")->trigger();
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions[0].contains(QStringLiteral("do produto %1 - ").arg(product)), qPrintable(questions[0]));
        QCOMPARE(storedPrice(from, product), storedPrice(from, product, "preco_original"));
        QCOMPARE(storedPrices(from, product), others);

        // A price 60 % above the original, refused.
        questions.clear();
        answer = ui::MessageResult::No;
        productClicked(view, product, "PRECO");
        const double typed = std::round(storedPrice(from, product, "preco_original") * 160) / 100;
        test::typeIntoCell(view, QLocale().toString(typed, 'f', 2));
        QTest::keyClick(view->cellEditor(), Qt::Key_Return);
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions[0].contains(QStringLiteral("difere do preço original")), qPrintable(questions[0]));
        QCOMPARE(storedPrice(from, product), storedPrice(from, product, "preco_original"));
        QTest::keyClick(view->cellEditor(), Qt::Key_Escape);

        m_day->db().exec(QStringLiteral("UPDATE %1 p SET preco = 123.45 FROM velko_ven.produto v WHERE v.codigo_produto = '%2'"
                                        " AND %3")
                             .arg(table, product,
                                  table.contains(QLatin1String("industrial"))
                                      ? QStringLiteral("p.id_industrial_preco IN (SELECT i.id_industrial_preco FROM"
                                                       " velko_cst.industrial_produto i WHERE i.sequencial_produto ="
                                                       " v.sequencial_produto)")
                                      : QStringLiteral("p.sequencial_produto = v.sequencial_produto")));
        QTest::keyClick(o.window.get(), Qt::Key_F5);
        const int row = rowOfProduct(*view, product);
        QCOMPARE(view->source()->value(row, view->source()->fieldIndex(QStringLiteral("PRECO"))).toDouble(), 123.45);
        m_day->db().exec(QStringLiteral("UPDATE %1 SET preco = preco_original").arg(table));
        QVERIFY(m_day->day.messages.empty());
    }

    void arrangementSurvivesRefreshAndReopening_data() { windowRows(); }

    // The user sorts the window's first grid by clicking a caption and widens a column by its
    // border; "Atualizar" (F5, in the result windows) and the window opened again keep it.
    void arrangementSurvivesRefreshAndReopening()
    {
        QFETCH(QString, window);
        QString arranged, gridName;
        {
            Opened o = open(window);
            GridView* view = gridsOf(*o.window).first();
            gridName = view->objectName();
            bringForward(view);
            const QString before = arrangement(*view);
            const QList<grid::GridColumn*> shown = grid::searchColumns(view->layout());
            const QRect caption = view->columnHeaderRect(shown.last());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(caption.left() + 6, caption.center().y()));
            test::dragWithMouse(view->viewport(), QPoint(caption.right() - 1, caption.center().y()), view->viewport(),
                                QPoint(caption.right() + 35, caption.center().y()));
            arranged = arrangement(*view);
            QVERIFY2(arranged != before, qPrintable(arranged));
            if (auto* refresh = o.window->findChild<QToolButton*>(QStringLiteral("Atualizar"))) {
                QTest::keyClick(o.window.get(), Qt::Key_F5);
                QCOMPARE(arrangement(*view), arranged);
                refresh->click();
                QCOMPARE(arrangement(*view), arranged);
            }
            o.window->close();
        }
        Opened o = open(window);
        auto* view = o.window->findChild<GridView*>(gridName);
        bringForward(view);
        QCOMPARE(arrangement(*view), arranged);
        QVERIFY(m_day->day.messages.empty());
    }

    // A production order on a line of type "T" groups the products by product group; the user
    // moves that level first: "Atualizar" and a reopening keep it there. Another family, not of
    // type "T", opens without the level and with the rest of the user's grouping.
    void productGroupLevelJoinsTheUsersGrouping()
    {
        const Variation typeT(m_day->db(),
                              QStringLiteral("UPDATE velko_pcp.linha_producao SET tipo_processo = 'T'"
                                             " WHERE id_linha_producao = 100"),
                              QStringLiteral("UPDATE velko_pcp.linha_producao SET tipo_processo = 'D'"
                                             " WHERE id_linha_producao = 100"));
        const QStringList asOpened{QStringLiteral("LINHA_PRODUCAO"), QStringLiteral("P_ID_ORDEM_PRODUCAO"),
                                   QStringLiteral("DESCRICAO_GRUPO"), QStringLiteral("PROCESSO")};
        const QStringList moved{QStringLiteral("DESCRICAO_GRUPO"), QStringLiteral("LINHA_PRODUCAO"),
                                QStringLiteral("P_ID_ORDEM_PRODUCAO"), QStringLiteral("PROCESSO")};
        {
            auto w = m_day->openFamily(kCortes);
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            auto* view = child<GridView>(*w, "GridCustoProdutos");
            bringForward(view);
            QCOMPARE(grouping(*view), asOpened);
            grid::GroupByBox* box = view->groupByBox();
            test::dragWithMouse(box, box->buttonRect(2).center(), box, box->buttonRect(0).topLeft() + QPoint(2, 4));
            QCOMPARE(grouping(*view), moved);
            QTest::keyClick(w.get(), Qt::Key_F5);
            QCOMPARE(grouping(*view), moved);
            w->close();
        }
        {
            auto w = m_day->openFamily(kCortes);
            auto* view = child<GridView>(*w, "GridCustoProdutos");
            bringForward(view);
            QCOMPARE(grouping(*view), moved);
            w->close();
        }
        auto w = m_day->openFamily(kLinguicas);
        auto* view = child<GridView>(*w, "GridCustoProdutos");
        bringForward(view);
        QCOMPARE(grouping(*view), (QStringList{QStringLiteral("LINHA_PRODUCAO"), QStringLiteral("P_ID_ORDEM_PRODUCAO"),
                                               QStringLiteral("PROCESSO")}));
        QVERIFY(m_day->day.messages.empty());
    }
};

QTEST_MAIN(TestWindowConveniences)
#include "tst_window_conveniences.moc"
