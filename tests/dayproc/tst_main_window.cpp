// The main window on the real server: start-up (unit name, tabs from the unit's flags, the
// database check), the day load (the tab it ends on, the day before the unit's first day, the
// visibility rules, the by-product total written back to the slaughter, a database error in
// the middle, a load inside another operation's overlay), the buttons and read-only datasets,
// the process-type filter, the detail openers and AjustaLayout.

#include "ui/DBLabel.h"
#include "session/DBXConnection.h"
#include "ui/ErrorDisplayApplication.h"
#include "catalogue/Areas.h"
#include "tests/support/MenuDay.h"
#include "ui/RecordPanel.h"
#include "dayproc/ResultBlock.h"
#include "dayproc/SlaughterColumns.h"
#include "ui/TF_Wait.h"
#include "dayproc/TabAbateBovinos.h"
#include "ui/WaitOverlay.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace custos;
using custos::dayproc::TF_Menu;
using custos::test::kDia;
using custos::test::kDiaSemMovimentoNoMes;
using custos::test::MenuDay;
using custos::test::Variation;

namespace {

// Searches recursively by object name; qFatal stops the whole run when the widget is missing, so a
// renamed widget aborts the run instead of dereferencing null.
template <class T = QWidget>
T* child(const QObject& menu, const char* name)
{
    T* found = menu.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

QTabWidget* tabs(const TF_Menu& menu)
{
    return child<QTabWidget>(menu, "PageControl_Menu");
}

bool tabShown(const TF_Menu& menu, const char* name)
{
    // isTabVisible is used because a tab page that is not current is never isVisible, yet its tab
    // may still be shown.
    return tabs(menu)->isTabVisible(tabs(menu)->indexOf(child(menu, name)));
}

QString currentTab(const TF_Menu& menu)
{
    return tabs(menu)->currentWidget()->objectName();
}

int waitOverlays(const TF_Menu& menu)
{
    int shown = 0;
    // Only direct children are counted, so an overlay nested inside a child widget is not seen.
    for (const ui::TF_Wait* overlay : menu.findChildren<ui::TF_Wait*>(Qt::FindDirectChildrenOnly))
        shown += overlay->isVisible() ? 1 : 0;
    return shown;
}

// The datasets a user edits on an open day.
std::vector<const data::ClientDataSet*> editable(const data::TDataModule_Custo& module)
{
    return {&module.slaughter().Compra.dataSet, &module.slaughter().AbateProduto.dataSet,
            &module.production().MateriaPrima_DT.dataSet, &module.production().Resultado_DT.dataSet,
            &module.resale().ResultadoRevenda.dataSet};
}

} // namespace

// All slots share one MenuDay and one window; each Variation puts the database back when it goes
// out of scope, and slots that need start-up to rerun open their own window.
class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<MenuDay> m_day;
    std::unique_ptr<TF_Menu> m_menu;
    int m_cattleHeight = 0; // of the cattle tab's upper part with every line

    const test::TestDatabase& db() const { return *m_day->day.db; }
    const data::TDataModule_Custo& module() const { return m_day->module(); }

    QString scalar(const QString& sql) const { return db().scalar(sql); }

private Q_SLOTS:
    void initTestCase()
    {
        m_day = std::make_unique<MenuDay>();
        m_menu = m_day->openMenu();
        // Measured at start-up with the fixture's offal criterion, the baseline that the
        // offal-criterion test subtracts one line from.
        m_cattleHeight = child(*m_menu, "Panel149")->height();
    }

    // Clears the captured messages before every slot, so each slot's message counts start at zero.
    void init() { m_day->messages.clear(); }

    void startUpShowsTheUnitAndItsTabs()
    {
        QCOMPARE(m_menu->windowTitle(), QStringLiteral("Análise de Resultados"));
        QCOMPARE(child<QLabel>(*m_menu, "Label8")->text(), QStringLiteral("Unidade Teste"));
        QCOMPARE(m_menu->calendarDate(), QDate::currentDate());
        // With the fixture's flags, cattle on and pigs off, only the cattle slaughter tab is
        // shown.
        QVERIFY(tabShown(*m_menu, "TabSheet_AbateBovinos"));
        QVERIFY(!tabShown(*m_menu, "TabSheet_AbateSuinos"));
        QVERIFY(tabShown(*m_menu, "TabSheet_Producao"));
        QVERIFY(tabShown(*m_menu, "TabSheet_Revenda"));
        QCOMPARE(child<QPushButton>(*m_menu, "cxButton1")->text(), QStringLiteral("&Gerar"));
        QCOMPARE(child<QPushButton>(*m_menu, "cxButton3")->text(), QStringLiteral("&Fechar"));
        QVERIFY(child<QPushButton>(*m_menu, "cxButton2")->isHidden());
        QVERIFY(child(*m_menu, "Panel306")->isHidden());
    }

    void loadEndsOnTheFirstSlaughterTab_data()
    {
        QTest::addColumn<int>("bovino");
        QTest::addColumn<int>("suino");
        QTest::addColumn<QString>("expected");
        // The load lands on the first shown tab in the order cattle, pigs, production.
        QTest::newRow("cattle and pigs") << 1 << 1 << "TabSheet_AbateBovinos";
        QTest::newRow("pigs only") << 0 << 1 << "TabSheet_AbateSuinos";
        QTest::newRow("no slaughter") << 0 << 0 << "TabSheet_Producao";
    }

    void loadEndsOnTheFirstSlaughterTab()
    {
        QFETCH(int, bovino);
        QFETCH(int, suino);
        QFETCH(QString, expected);
        const Variation v(db(), QStringLiteral("UPDATE velko_cst.unidade SET u_abate_bovino = %1, u_abate_suino = %2")
                                    .arg(bovino)
                                    .arg(suino),
                          QStringLiteral("UPDATE velko_cst.unidade SET u_abate_bovino = 1, u_abate_suino = 0"));
        // A new window, because the slaughter tabs are set from the unit's flags at start-up.
        const auto menu = m_day->openMenu();
        QCOMPARE(tabShown(*menu, "TabSheet_AbateBovinos"), bovino == 1);
        QCOMPARE(tabShown(*menu, "TabSheet_AbateSuinos"), suino == 1);
        // Every load starts from the resale tab so the check sees where the load moves to; the
        // middle day, without movement, must end on the same tab.
        for (const QDate& day : {kDia, kDiaSemMovimentoNoMes, kDia}) {
            tabs(*menu)->setCurrentWidget(child(*menu, "TabSheet_Revenda"));
            MenuDay::selectDay(*menu, day);
            QCOMPARE(currentTab(*menu), expected);
        }
        QVERIFY(m_day->messages.empty());
    }

    void dayBeforeTheFirstDayKeepsThePanels()
    {
        // The system starts on 10 March, so 5 March below falls before the first day and is
        // refused.
        const Variation v(db(), QStringLiteral("UPDATE velko_cst.parametros SET data_inicio_sistema = '2024-03-10'"),
                          QStringLiteral("UPDATE velko_cst.parametros SET data_inicio_sistema = '2024-01-01'"));
        MenuDay::selectDay(*m_menu, kDia);
        QStringList before;
        for (const ui::DBLabel* label : m_menu->findChildren<ui::DBLabel*>())
            before.append(label->text());

        // Returns false for the refused day, and the message captured shows the start date in the
        // Brazilian format.
        QVERIFY(!m_menu->PlannerCalendar1DaySelect(QDate(2024, 3, 5)));
        QCOMPARE(m_day->messages.size(), std::size_t(1));
        QCOMPARE(m_day->messages[0].type, ui::MessageType::Information);
        QCOMPARE(m_day->messages[0].text, QStringLiteral("Versão liberada para informações a partir de 10/03/2024."));
        QStringList after;
        for (const ui::DBLabel* label : m_menu->findChildren<ui::DBLabel*>())
            after.append(label->text());
        QCOMPARE(after, before);
        QVERIFY(module().slaughter().Abate.dataSet.recordCount() > 0);
        // The day's datasets keep the day they show, also for a re-read.
        const session::BindValue* productsDay = module().slaughter().AbateProduto.query.params().find("DATA");
        QCOMPARE(productsDay->value.toDate(), kDia);
        // The parameter set is the one read for the new day.
        const session::BindValue* day = module().parameters().Parametros.query.params().find("DATA");
        QCOMPARE(day->value.toDate(), QDate(2024, 3, 5));
        QVERIFY(module().parameters().Parametros.dataSet.recordCount() == 1);
    }

    void monthlyClosingHidesTheAccumulatedBlocks_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("daily") << "D";
        QTest::newRow("monthly") << "M";
    }

    void monthlyClosingHidesTheAccumulatedBlocks()
    {
        QFETCH(QString, tipo);
        const Variation v(db(), QStringLiteral("UPDATE velko_cst.base_custo SET tipo_fechamento = '%1'").arg(tipo),
                          QStringLiteral("UPDATE velko_cst.base_custo SET tipo_fechamento = 'D'"));
        MenuDay::selectDay(*m_menu, kDia);
        // Any type other than "M" counts as daily, so only "M" hides the two accumulated cattle
        // panels; the resale accumulated panel is shown in both cases.
        const bool daily = tipo != QLatin1String("M");
        QCOMPARE(!child(*m_menu, "Panel209")->isHidden(), daily);
        QCOMPARE(!child(*m_menu, "Panel339")->isHidden(), daily);
        QVERIFY(!child(*m_menu, "Panel_RevendaAcumulado")->isHidden());
    }

    void aproveitamentoRowFollowsTheOffalCriterion_data()
    {
        QTest::addColumn<QString>("criterio");
        QTest::newRow("credited") << "A";
        QTest::newRow("not credited") << "X";
    }

    void aproveitamentoRowFollowsTheOffalCriterion()
    {
        QFETCH(QString, criterio);
        const Variation v(db(), QStringLiteral("UPDATE velko_cst.base_custo SET criterio_miudos = '%1'").arg(criterio),
                          QStringLiteral("UPDATE velko_cst.base_custo SET criterio_miudos = 'A'"));
        MenuDay::selectDay(*m_menu, kDia);
        const bool credited = criterio == QLatin1String("A");
        const auto* cattle = child<dayproc::TabAbateBovinos>(*m_menu, "TabSheet_AbateBovinos");
        // The two cattle grids follow the criterion; DBCtrlGrid3 and DBCtrlGrid4 below keep the
        // line either way.
        QCOMPARE(child<ui::RecordPanel>(*m_menu, "DBCtrlGrid5")->isItemVisible("VALOR_APROVEITAMENTO_CB"), credited);
        QCOMPARE(child<ui::RecordPanel>(*m_menu, "DBCtrlGrid6")->isItemVisible("VALOR_APROVEITAMENTO_CB"), credited);
        int captions = 0;
        for (const QLabel* label : child(*m_menu, "Panel165")->findChildren<QLabel*>()) {
            if (label->text() == QLatin1String("Aproveitamento(-)")) {
                QCOMPARE(!label->isHidden(), credited);
                ++captions;
            }
        }
        // Exactly one "Aproveitamento(-)" caption exists in the panel, so a duplicated or missing
        // caption fails here.
        QCOMPARE(captions, 1);
        const auto accumulatedTotal = m_menu->findChildren<ui::DBLabel*>("DTS_AbateAcumulado_T_VALOR_APROVEITAMENTO_CB");
        for (const ui::DBLabel* label : accumulatedTotal) {
            // Labels of the same name outside the cattle tab stay shown whatever the criterion.
            if (cattle->isAncestorOf(label))
                QCOMPARE(!label->isHidden(), credited);
            else
                QVERIFY(!label->isHidden());
        }
        QVERIFY(child<ui::RecordPanel>(*m_menu, "DBCtrlGrid3")->isItemVisible("VALOR_APROVEITAMENTO_CB"));
        QVERIFY(child<ui::RecordPanel>(*m_menu, "DBCtrlGrid4")->isItemVisible("VALOR_APROVEITAMENTO_CB"));

        // A hidden line leaves no gap: "Total" follows "Frete" in every column, and the upper
        // part is one line shorter.
        const int lines = credited ? 2 : 1;
        // A caption that is not found returns -1000, so the difference comes out wrong and the
        // comparison fails.
        const auto captionTop = [&](const char* caption) {
            for (const QLabel* label : child(*m_menu, "Panel165")->findChildren<QLabel*>())
                if (label->text() == QLatin1String(caption))
                    return label->y();
            return -1000;
        };
        // Credited: Aproveitamento sits between Frete and Total, two line heights apart; not
        // credited: the lines are adjacent, one line height apart.
        QCOMPARE(captionTop("Total") - captionTop("Frete"), lines * dayproc::slaughterLineHeight);
        for (const char* panel : {"DBCtrlGrid5", "DBCtrlGrid6"}) {
            const auto itemTop = [&](const char* name) {
                for (const ui::RecordPanel::Item& item : child<ui::RecordPanel>(*m_menu, panel)->items())
                    if (item.name == QLatin1String(name))
                        return item.rect.top();
                return -1000;
            };
            QCOMPARE(itemTop("CUSTO_TOTAL") - itemTop("VALOR_FRETE_CB"), lines * dayproc::slaughterLineHeight);
        }
        for (const char* totals : {"DTS_Abate_T_", "DTS_AbateAcumulado_T_"}) {
            const auto totalTop = [&](const char* field) {
                // Returns the first label found with that name; -1000 again stands for none.
                for (const QLabel* label : cattle->findChildren<QLabel*>(QLatin1String(totals) + QLatin1String(field)))
                    return label->y();
                return -1000;
            };
            QCOMPARE(totalTop("CUSTO_TOTAL") - totalTop("VALOR_FRETE_CB"), lines * dayproc::slaughterLineHeight);
        }
        // Credited keeps the start-up height; otherwise the panel loses exactly one slaughter line
        // height.
        QCOMPARE(child(*m_menu, "Panel149")->height(), m_cattleHeight - (credited ? 0 : dayproc::slaughterLineHeight));
    }

    void yieldIndicatorsFollowTheParameter_data()
    {
        QTest::addColumn<int>("exibe");
        QTest::newRow("shown") << 1;
        QTest::newRow("hidden") << 0;
    }

    void yieldIndicatorsFollowTheParameter()
    {
        QFETCH(int, exibe);
        const Variation v(db(), QStringLiteral("UPDATE velko_cst.base_custo SET exibe_rendimento_abate = %1").arg(exibe),
                          QStringLiteral("UPDATE velko_cst.base_custo SET exibe_rendimento_abate = NULL"));
        MenuDay::selectDay(*m_menu, kDia);
        // Any nonzero exibe shows the live-weight panel; zero hides it.
        QCOMPARE(!child(*m_menu, "pnlPesoVivo")->isHidden(), exibe != 0);
    }

    // The slaughter keeps the by-products' total result: a stored total that shows the same at
    // two decimals stays as it is, one that differs is replaced by the products' total, unless
    // the user may not change the slaughter prices (an operator, a closed slaughter): loading
    // the day then writes nothing.
    void aproveitamentoTotalIsWrittenBackWhenItDiffers_data()
    {
        // Example: a products' total of 123.456 rounds to 123.46; +0.003 stores 123.463, which
        // still shows 123.46 and stays, while -0.01 stores 123.45, which differs and is
        // overwritten.
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("operador");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        QTest::newRow("same at two decimals") << 0.003 << false << false << false;
        QTest::newRow("one cent off") << -0.01 << false << false << true;
        QTest::newRow("one cent off, operator") << -0.01 << true << false << false;
        QTest::newRow("one cent off, slaughter closed") << -0.01 << false << true << false;
    }

    void aproveitamentoTotalIsWrittenBackWhenItDiffers()
    {
        QFETCH(double, offset);
        QFETCH(bool, operador);
        QFETCH(bool, closed);
        QFETCH(bool, written);
        MenuDay::selectDay(*m_menu, kDia);
        const double resultado =
            module().slaughter().AbateProduto.RESULTADO_GERAL().asFloat();
        // Rounds the total to cents before adding the offset, so the offset alone decides whether
        // the two-decimal values differ.
        const double stored = std::round(resultado * 100) / 100 + offset;
        const QString update = QStringLiteral("UPDATE velko_cst.abate SET total_aproveitamento = %1, data_fechamento = %2");
        // The restore writes the products' own total at six decimals, so the next load finds
        // nothing to write back.
        const Variation v(db(), update.arg(stored, 0, 'f', 3).arg(closed ? "date '2024-03-16'" : "NULL"),
                          update.arg(resultado, 0, 'f', 6).arg("NULL"));
        // Set only around this load and reset at once, so later slots run as a user who may change
        // prices.
        m_menu->user_operador = operador;
        MenuDay::selectDay(*m_menu, kDia);
        m_menu->user_operador = false;
        const double now = scalar(QStringLiteral("SELECT total_aproveitamento FROM velko_cst.abate")).toDouble();
        // When written back, the stored total equals the products' total rounded to six decimals;
        // otherwise the value stored above remains untouched.
        QCOMPARE(now, written ? std::round(resultado * 1e6) / 1e6 : stored);
        // The write-back leaves no pending change in the Abate dataset.
        QCOMPARE(module().slaughter().Abate.dataSet.changeCount(), 0);
        QCOMPARE(m_day->messages.size(), std::size_t(0));
    }

    void closedDayReadsReabrirAndLocksTheEditableDataSets_data()
    {
        QTest::addColumn<QString>("closedTables");
        QTest::addColumn<bool>("closed");
        QTest::newRow("open") << "" << false;
        QTest::newRow("slaughter closed") << "abate" << true;
        QTest::newRow("production closed, resale open") << "industrial" << true;
        QTest::newRow("resale closed") << "revenda" << true;
    }

    void closedDayReadsReabrirAndLocksTheEditableDataSets()
    {
        QFETCH(QString, closedTables);
        QFETCH(bool, closed);
        // The "open" row applies the no-op SELECT 1, but still needs a table for its restore, so
        // it uses abate.
        const QString table = closedTables.isEmpty() ? QStringLiteral("abate") : closedTables;
        const Variation v(db(),
                          closedTables.isEmpty() ? QStringLiteral("SELECT 1")
                                                 : QStringLiteral("UPDATE velko_cst.%1 SET data_fechamento = "
                                                                  "'2024-03-16', usuario_fechamento = 'GERENTE'")
                                                       .arg(table),
                          QStringLiteral("UPDATE velko_cst.%1 SET data_fechamento = NULL, usuario_fechamento = NULL")
                              .arg(table));
        MenuDay::selectDay(*m_menu, kDia);
        // Closing any one of the three tables turns the third button into "&Reabrir" and makes
        // every editable dataset read-only, while Parametros stays editable in every row.
        QCOMPARE(child<QPushButton>(*m_menu, "cxButton3")->text(),
                 closed ? QStringLiteral("&Reabrir") : QStringLiteral("&Fechar"));
        QVERIFY(child<QPushButton>(*m_menu, "cxButton1")->isEnabled());
        QVERIFY(child<QPushButton>(*m_menu, "cxButton3")->isEnabled());
        for (const data::ClientDataSet* dataSet : editable(module()))
            QVERIFY2(dataSet->isReadOnly() == closed, qPrintable(dataSet->objectName()));
        QVERIFY(!module().parameters().Parametros.dataSet.isReadOnly());
    }

    void operatorCannotGenerateCloseOrEdit()
    {
        // A separate window opened with true, checked with the slaughter both open and closed.
        const auto menu = m_day->openMenu(true);
        for (bool closed : {false, true}) {
            const Variation v(db(),
                              closed ? QStringLiteral("UPDATE velko_cst.abate SET data_fechamento = '2024-03-16'")
                                     : QStringLiteral("SELECT 1"),
                              QStringLiteral("UPDATE velko_cst.abate SET data_fechamento = NULL"));
            MenuDay::selectDay(*menu, kDia);
            QVERIFY(!child<QPushButton>(*menu, "cxButton1")->isEnabled());
            QVERIFY(!child<QPushButton>(*menu, "cxButton3")->isEnabled());
            QVERIFY(module().parameters().Parametros.dataSet.isReadOnly());
            for (const data::ClientDataSet* dataSet : editable(module())) {
                // With the slaughter open only ResultadoRevenda stays editable here; once it is
                // closed, every dataset in the list is read-only.
                const bool expected = closed || dataSet != &module().resale().ResultadoRevenda.dataSet;
                QVERIFY2(dataSet->isReadOnly() == expected, qPrintable(dataSet->objectName()));
            }
        }
    }

    void processTypeFilterNarrowsTheFamilies()
    {
        // No production line of the day is of type "T" (Quarteio).
        const Variation v(db(), QStringLiteral("UPDATE velko_pcp.linha_producao SET tipo_processo = 'I' WHERE tipo_processo = 'T'"),
                          QStringLiteral("UPDATE velko_pcp.linha_producao SET tipo_processo = 'T' WHERE id_linha_producao = 90"));
        MenuDay::selectDay(*m_menu, kDia);
        auto* day = child<ui::RecordPanel>(*m_menu, "DBCtrlGrid1");
        auto* period = child<ui::RecordPanel>(*m_menu, "DBCtrlGrid7");
        const int families = day->recordCount();
        const int periodFamilies = period->recordCount();
        QVERIFY(families > 1);
        auto* combo = child<QComboBox>(*m_menu, "cbTipoProcesso");

        // No family matches, so both grids empty and the general weight total shows blank.
        combo->setCurrentText(QStringLiteral("Quarteio"));
        QCOMPARE(day->recordCount(), 0);
        QCOMPARE(period->recordCount(), 0);
        QVERIFY(child<ui::DBLabel>(*m_menu, "DTS_Resultado_GERAL_PESO")->text().isEmpty());

        // Exactly one family matches, "Cortes Bovinos", in both the day grid and the period grid.
        combo->setCurrentText(QStringLiteral("Desossa"));
        QCOMPARE(day->recordCount(), 1);
        QCOMPARE(day->cellText(0, QStringLiteral("DBText30")), QStringLiteral("Cortes Bovinos"));
        QCOMPARE(period->recordCount(), 1);

        // A day load keeps the choice.
        MenuDay::selectDay(*m_menu, kDia);
        QCOMPARE(day->recordCount(), 1);

        combo->setCurrentText(QStringLiteral("Todos"));
        QCOMPARE(day->recordCount(), families);
        QCOMPARE(period->recordCount(), periodFamilies);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM velko.clausula_in")), QStringLiteral("0"));
        QVERIFY(m_day->messages.empty());
    }

    void databaseErrorDuringTheLoadIsShownAndTheWindowGoesOn()
    {
        const Variation closedDay(db(), QStringLiteral("UPDATE velko_cst.abate SET data_fechamento = '2024-03-16'"),
                                  QStringLiteral("UPDATE velko_cst.abate SET data_fechamento = NULL"));
        const auto menu = m_day->openMenu();
        MenuDay::selectDay(*menu, kDia);
        QCOMPARE(child<QPushButton>(*menu, "cxButton3")->text(), QStringLiteral("&Reabrir"));

        // The server ends the session as the day's datasets of the next load are about to go out.
        int overlaysDuringLoad = -1;
        data::ClientDataSet& nivel2 = module().slaughter().AbateProduto.dataSet;
        // The hook runs just before AbateProduto opens: it records how many overlays are up, then
        // ends every other session on the database, the window's own among them, so the open that
        // follows fails.
        nivel2.setBeforeOpen([&](data::DataSet&) {
            overlaysDuringLoad = waitOverlays(*menu);
            db().exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                     "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
        });
        MenuDay::selectDay(*menu, kDiaSemMovimentoNoMes);
        // The hook is cleared at once so later loads open normally.
        nivel2.setBeforeOpen({});

        // One overlay is up during the load and none after the error, so the failure still takes
        // the overlay down.
        QCOMPARE(overlaysDuringLoad, 1);
        QCOMPARE(m_day->messages.size(), std::size_t(1));
        QCOMPARE(m_day->messages[0].type, ui::MessageType::Error);
        QVERIFY2(m_day->messages[0].text.startsWith(
                     QStringLiteral("A conexão com o banco de dados foi perdida. A próxima operação reconectará.\r")),
                 qPrintable(m_day->messages[0].text));
        QCOMPARE(waitOverlays(*menu), 0);
        // The slaughter was closed by the load before the failure: the buttons were recomputed.
        QCOMPARE(child<QPushButton>(*menu, "cxButton3")->text(), QStringLiteral("&Fechar"));
        // The failed load must not leave the cattle grid with its display suspended.
        QVERIFY(!child<ui::RecordPanel>(*menu, "DBCtrlGrid5")->isDisplaySuspended());
        QVERIFY(menu->isVisible());

        // The window goes on, and the next click reconnects with the same login.
        m_day->messages.clear();
        MenuDay::selectDay(*menu, kDia);
        QVERIFY(m_day->messages.empty());
        // A record count above zero shows the day was read again over the new session.
        QVERIFY(child<ui::RecordPanel>(*menu, "DBCtrlGrid5")->shownRecordCount() > 0);
    }

    void loadInsideAnotherOperationLeavesItsOverlay()
    {
        // The overlay lives for the whole slot; the load neither adds a second one nor removes
        // this one, and Waiting stays set.
        const ui::WaitOverlay operation(m_menu.get());
        QCOMPARE(waitOverlays(*m_menu), 1);
        MenuDay::selectDay(*m_menu, kDia);
        QVERIFY(m_menu->Waiting);
        QCOMPARE(waitOverlays(*m_menu), 1);
    }

    void detailOpenersCheckTheSlaughterAndGetTheDay()
    {
        QStringList opened;
        QDate openedDay;
        const auto opener = [&](const char* name) {
            // name is captured by value, so each of the four openers keeps its own label; opened
            // and openedDay are shared by reference.
            return [&opened, &openedDay, name](data::TDataModule_Custo&, QWidget*, const QDate& day) {
                opened.append(QString::fromLatin1(name));
                openedDay = day;
            };
        };
        // In the order cattle, pigs, production, resale.
        m_menu->setResultWindowOpeners({opener("bovinos"), opener("suinos"), opener("industrializado"),
                                        opener("revenda")});

        MenuDay::selectDay(*m_menu, kDiaSemMovimentoNoMes);
        // On a day without movement, both clicks only show the message, two messages in all, and
        // no opener runs.
        m_menu->Label38Click();
        m_menu->Label44Click();
        QCOMPARE(m_day->messages.size(), std::size_t(2));
        QCOMPARE(m_day->messages[0].text, QStringLiteral("Não existe informação a ser detalhada. Por favor, "
                                                         "selecione uma data com movimento de abate."));
        QVERIFY(opened.isEmpty());

        MenuDay::selectDay(*m_menu, kDia);
        QTest::mouseClick(child(*m_menu, "Label38"), Qt::LeftButton);
        QCOMPARE(opened, QStringList{QStringLiteral("bovinos")});
        QCOMPARE(openedDay, kDia);

        // A click on the second family's name makes it the current row, then opens its result.
        tabs(*m_menu)->setCurrentWidget(child(*m_menu, "TabSheet_Producao"));
        auto* families = child<ui::RecordPanel>(*m_menu, "DBCtrlGrid1");
        QVERIFY(families->shownRecordCount() >= 2);
        // y = resultRowHeight + 20 lands in the second row, on its name at x 40, so the current
        // record becomes number 2 before the opener runs.
        QTest::mouseClick(families, Qt::LeftButton, {}, QPoint(40, dayproc::resultRowHeight + 20));
        QCOMPARE(opened.last(), QStringLiteral("industrializado"));
        QCOMPARE(module().production().Resultado.dataSet.recNo(), 2);
        // Beside the name nothing opens.
        QTest::mouseClick(families, Qt::LeftButton, {}, QPoint(300, 20));
        QCOMPARE(opened.size(), 2);
        QCOMPARE(module().production().Resultado.dataSet.recNo(), 1);
        // The openers are cleared so later slots click on labels with no opener set.
        m_menu->setResultWindowOpeners({});
    }

    void ajustaLayoutSharesTheCattleWidth_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::newRow("wide") << 1600;
        QTest::newRow("medium") << 1100;
    }

    void ajustaLayoutSharesTheCattleWidth()
    {
        QFETCH(int, windowWidth);
        MenuDay::selectDay(*m_menu, kDia);
        m_menu->resize(windowWidth, 900);
        QCOMPARE(currentTab(*m_menu), QStringLiteral("TabSheet_AbateBovinos"));
        const int upper = child(*m_menu, "Panel149")->width();
        // Example: an upper width of 1000 gives (1000-111)/2 = 444 for Panel209 and 889-444 = 445
        // for Panel337, so DBCtrlGrid5 is 445-124 = 321 and DBCtrlGrid6 is 444-118 = 326.
        const int accumulated = (upper - 111) / 2;
        QCOMPARE(child(*m_menu, "Panel209")->width(), accumulated);
        QCOMPARE(child(*m_menu, "Panel337")->width(), upper - 111 - accumulated);
        for (const auto& [name, grid] : {std::pair{"DBCtrlGrid5", upper - 111 - accumulated - 124},
                                         std::pair{"DBCtrlGrid6", accumulated - 118}}) {
            auto* panel = child<ui::RecordPanel>(*m_menu, name);
            QCOMPARE(panel->width(), grid);
            const int n = grid / 100;
            // Spreads the leftover width over the whole cells: a grid of 321 gives n = 3 and a
            // cell of 100 + 21/3 = 107, so 321/107 = 3 pages.
            const int cell = 100 + (grid - 100 * n) / n;
            QCOMPARE(panel->cellExtent(), cell);
            QCOMPARE(panel->pageCount(), grid / cell);
        }
        tabs(*m_menu)->setCurrentWidget(child(*m_menu, "TabSheet_Producao"));
        const int area = child(*m_menu, "Panel_Principal")->width();
        const int grid = child(*m_menu, "DBCtrlGrid1")->width();
        // When the grid fits, Panel1 and Panel339 are centred in the main area; otherwise both sit
        // at x 5.
        const bool fits = windowWidth - 239 >= grid + 10;
        QCOMPARE(child(*m_menu, "Panel1")->x(), fits ? (area - grid) / 2 : 5);
        QCOMPARE(child(*m_menu, "Panel339")->x(), fits ? (area - child(*m_menu, "Shape1")->width()) / 2 : 5);
        // One page per 48 pixels of Panel347's height.
        QCOMPARE(child<ui::RecordPanel>(*m_menu, "DBCtrlGrid1")->pageCount(), child(*m_menu, "Panel347")->height() / 48);
        tabs(*m_menu)->setCurrentWidget(child(*m_menu, "TabSheet_AbateBovinos"));
    }

    void narrowGridsKeepTheirColumns()
    {
        MenuDay::selectDay(*m_menu, kDia);
        m_menu->resize(1280, 900);
        auto* day = child<ui::RecordPanel>(*m_menu, "DBCtrlGrid5");
        const int pages = day->pageCount();
        const int cells = day->cellExtent();
        // The accumulated grid is narrower than one cell of 100 pixels.
        m_menu->resize(239 + 111 + 2 * 200, 900);
        QVERIFY(child(*m_menu, "DBCtrlGrid6")->width() < 100);
        // The day grid keeps the page count and cell size computed at 1280 pixels.
        QCOMPARE(day->pageCount(), pages);
        QCOMPARE(day->cellExtent(), cells);
        m_menu->resize(1280, 900);
    }

    // At the window's smallest size the calendar keeps its "Hoje" line whole, clear of the buttons.
    void smallestWindowKeepsTheTodayLineClear()
    {
        MenuDay::selectDay(*m_menu, kDia);
        m_menu->resize(1, 1); // held at the window's minimum
        QApplication::processEvents();
        // The line is the calendar's last, at the bottom of its size hint.
        QWidget* calendar = child(*m_menu, "PlannerCalendar1");
        QWidget* column = child(*m_menu, "Panel129");
        QVERIFY2(calendar->height() >= calendar->sizeHint().height(),
                 qPrintable(QStringLiteral("calendar %1 of %2 pixels").arg(calendar->height()).arg(calendar->sizeHint().height())));
        // Its bottom stays above the top of Panel350, and the whole calendar lies inside Panel129.
        QVERIFY(calendar->geometry().bottom() < child(*m_menu, "Panel350")->geometry().top());
        QVERIFY(column->rect().contains(calendar->geometry()));
        m_menu->resize(1280, 900);
    }

    void connectedToAUnitDatabaseEndsTheProgram()
    {
        // The unit's service name and the connection's DATABASE both become the test database's
        // service, so the window finds itself connected to the unit's own database.
        const Variation v(db(), QStringLiteral("UPDATE velko_cst.unidade SET tnsnames = '%1'").arg(db().serviceName()),
                          QStringLiteral("UPDATE velko_cst.unidade SET tnsnames = 'CUSTOS'"));
        m_day->day.connection->setParam(QStringLiteral("DATABASE"), db().serviceName());
        const auto menu = m_day->openMenu();
        QCOMPARE(m_day->messages.size(), std::size_t(1));
        QCOMPARE(m_day->messages[0].type, ui::MessageType::Error);
        QCOMPARE(m_day->messages[0].text, QStringLiteral("Acesso ao banco de dados não permitido. Conecte-se no banco "
                                                         "de dados liberado para processamento do custo."));
        // The start-up still ran to its end; the window closes when the event loop runs.
        QCOMPARE(child<QLabel>(*menu, "Label8")->text(), QStringLiteral("Unidade Teste"));
        // QTRY_VERIFY keeps running the event loop until the window hides, failing after the
        // default timeout of five seconds.
        QTRY_VERIFY(!menu->isVisible());
    }
};

int main(int argc, char** argv)
{
    ui::ErrorDisplayApplication app(argc, argv);
    // The default locale must be set before the test slots run, because the messages compared
    // above carry dates formatted as 10/03/2024.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_window.moc"
