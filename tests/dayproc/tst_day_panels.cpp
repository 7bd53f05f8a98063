// The four tabs of day summaries on the real server: on the fixture day every bound label and
// every cell of the repeating panels shows its dataset's field in the field's display format
// (the day's and the month's slaughter, the by-products credited or not, production, resale
// and the live weight); a day without movement in its month leaves every cell empty.

#include "ui/DBLabel.h"
#include "data/DataSource.h"
#include "ui/ErrorDisplayApplication.h"
#include "catalogue/Areas.h"
#include "tests/support/MenuDay.h"
#include "ui/RecordPanel.h"

#include <QLocale>
#include <QTabWidget>
#include <QtTest>

using namespace custos;
using custos::test::kDia;
using custos::test::MenuDay;
using custos::test::Variation;

namespace {

// Every bound label shows its bound text and every repeating panel the fields of the records
// it pages over; returns how many texts are not empty.
int verifyShownEqualsDataSets(const QWidget& root)
{
    // Running total of non-empty texts across labels and panel cells; callers use it to tell a
    // populated tab from one that is bound correctly but shows nothing.
    int filled = 0;
    for (const ui::DBLabel* label : root.findChildren<ui::DBLabel*>()) {
        // A label whose field was not found has no meaningful bound text, so the helper fails here
        // before comparing anything.
        if (!label->isFieldFound()) {
            QTest::qFail(qPrintable(QStringLiteral("no field ") + label->objectName()), __FILE__, __LINE__);
            return -1;
        }
        // The check goes through the label's own bound text, so it verifies the binding and its
        // formatting rather than any figure.
        if (label->text() != label->boundText()) {
            QTest::qFail(qPrintable(label->objectName() + u' ' + label->text() + QStringLiteral(" != ") +
                                    label->boundText()),
                         __FILE__, __LINE__);
            return -1;
        }
        filled += label->text().isEmpty() ? 0 : 1;
    }
    // Repeating panels are checked after the labels, and a missing field on any item fails the
    // whole panel at once.
    for (const ui::RecordPanel* panel : root.findChildren<ui::RecordPanel*>()) {
        if (!panel->missingFields().isEmpty()) {
            QTest::qFail(qPrintable(panel->objectName() + u' ' + panel->missingFields().join(u',')), __FILE__,
                         __LINE__);
            return -1;
        }
        // Assumes every panel has a data source with a data set; there is no null check.
        const data::DataSet& ds = *panel->dataSource()->dataSet();
        // An inactive data set counts as zero records. Example: 7 records, first record 5, page
        // count 4 gives min(2, 4) = 2 cells expected; with no records and first record 0 it gives
        // 0.
        const int records = ds.isActive() ? ds.recordCount() : 0;
        if (panel->shownRecordCount() != std::min(records - panel->firstRecord(), panel->pageCount())) {
            QTest::qFail(qPrintable(panel->objectName() + QStringLiteral(" pages wrongly")), __FILE__, __LINE__);
            return -1;
        }
        for (int cell = 0; cell < panel->shownRecordCount(); ++cell) {
            for (const ui::RecordPanel::Item& item : panel->items()) {
                // Items with no data field are static and have nothing to compare.
                if (item.dataField.isEmpty())
                    continue;
                // A hidden item must leave its cell empty. A visible one must match the data set's
                // display text at the absolute row, which is the panel's first record plus the
                // cell.
                const QString expected =
                    item.visible ? ds.displayText(panel->firstRecord() + cell, ds.fieldByName(item.dataField).index())
                                 : QString();
                if (panel->cellText(cell, item.name) != expected) {
                    QTest::qFail(qPrintable(panel->objectName() + u' ' + item.name + u' ' +
                                            panel->cellText(cell, item.name) + QStringLiteral(" != ") + expected),
                                 __FILE__, __LINE__);
                    return -1;
                }
                // Counted per cell, so a panel with 3 records and 4 visible filled fields adds 12.
                filled += expected.isEmpty() ? 0 : 1;
            }
        }
    }
    // The -1 returns follow a qFail, which does not stop the caller, so callers check
    // QTest::currentTestFailed instead of the sign.
    return filled;
}

// Looks the widget up by object name and dereferences it unchecked, so the name must exist in the
// menu.
QWidget& tab(const dayproc::TF_Menu& menu, const char* name)
{
    return *menu.findChild<QWidget*>(QString::fromLatin1(name));
}

} // namespace

class TestDayPanels : public QObject
{
    Q_OBJECT

    std::unique_ptr<MenuDay> m_day;
    std::unique_ptr<dayproc::TF_Menu> m_menu;

private Q_SLOTS:
    // A single menu is opened for the whole run, and each test selects its day itself before
    // reading any widget.
    void initTestCase()
    {
        m_day = std::make_unique<MenuDay>();
        m_menu = m_day->openMenu();
    }

    void cleanup()
    {
        // Runs after every test and every data row, reporting the first message MenuDay collected.
        QVERIFY2(m_day->messages.empty(), m_day->messages.empty() ? "" : qPrintable(m_day->messages.front().text));
    }

    void slaughterDayFillsEveryTab_data()
    {
        QTest::addColumn<QString>("criterioMiudos");
        QTest::addColumn<int>("nivelDetalhe");
        QTest::addColumn<QString>("byProductBlock"); // shown inside Panel306, or empty
        // Crediting the by-products ("A") expects no by-product block. Not crediting them ("X")
        // expects Panel230 at detail level 1 and Panel232 at level 2.
        QTest::newRow("by-products credited") << "A" << 2 << "";
        QTest::newRow("not credited, one line") << "X" << 1 << "Panel230";
        QTest::newRow("not credited, detailed") << "X" << 2 << "Panel232";
    }

    void slaughterDayFillsEveryTab()
    {
        QFETCH(QString, criterioMiudos);
        QFETCH(int, nivelDetalhe);
        QFETCH(QString, byProductBlock);
        // The restoring statements put back 'A' and level 2, the first row's settings, which the
        // other tests read.
        const Variation v(*m_day->day.db,
                          QStringLiteral("UPDATE velko_cst.base_custo SET criterio_miudos = '%1';"
                                         "UPDATE velko_cst.parametros SET nivel_detalhe_abate = %2")
                              .arg(criterioMiudos)
                              .arg(nivelDetalhe),
                          QStringLiteral("UPDATE velko_cst.base_custo SET criterio_miudos = 'A';"
                                         "UPDATE velko_cst.parametros SET nivel_detalhe_abate = 2"));
        // The day is selected after the parameters change so the data sets are read under them.
        MenuDay::selectDay(*m_menu, kDia);

        for (const char* name : {"TabSheet_AbateBovinos", "TabSheet_AbateSuinos", "TabSheet_Producao", "TabSheet_Revenda",
                                 "pnlPesoVivo"}) {
            const int filled = verifyShownEqualsDataSets(tab(*m_menu, name));
            // The helper's qFail does not abort this loop, so the test stops here to avoid a
            // cascade of failures.
            if (QTest::currentTestFailed())
                return;
            // More than 10 filled texts per tab shows the tab was populated; the live-weight panel
            // is exempt from the count.
            QVERIFY2(filled > 10 || QByteArray(name) == "pnlPesoVivo", name);
        }
        QWidget* panel306 = m_menu->findChild<QWidget*>(QStringLiteral("Panel306"));
        // Panel306 is shown exactly when the row names a block, so crediting the by-products hides
        // it.
        QCOMPARE(!panel306->isHidden(), !byProductBlock.isEmpty());
        if (!byProductBlock.isEmpty()) {
            QWidget* block = m_menu->findChild<QWidget*>(byProductBlock);
            QVERIFY(!block->isHidden());
            // The block is part of the menu tree, so it was already checked above; this call also
            // demands more than 5 filled texts inside it.
            QVERIFY(verifyShownEqualsDataSets(*block) > 5);
        }
        // The production families and the resale groups are listed whole, the production rows
        // fitted to the tab when it is shown.
        m_menu->findChild<QTabWidget*>(QStringLiteral("PageControl_Menu"))->setCurrentWidget(&tab(*m_menu, "TabSheet_Producao"));
        // The counts are read after the production tab is made current, since the rows are fitted
        // when the tab is shown.
        QCOMPARE(m_menu->findChild<ui::RecordPanel*>(QStringLiteral("DBCtrlGrid1"))->shownRecordCount(),
                 m_day->module().production().Resultado.dataSet.recordCount());
        QCOMPARE(m_menu->findChild<ui::RecordPanel*>(QStringLiteral("DBCtrlGrid2"))->shownRecordCount(),
                 m_day->module().resale().ResumoRevenda.dataSet.recordCount());
        QCOMPARE(m_menu->findChild<QLabel*>(QStringLiteral("Panel241"))->text(),
                 QStringLiteral("Análise de Resultado do Abate de Bovinos do dia 15/03/2024"));
        QCOMPARE(m_menu->findChild<QLabel*>(QStringLiteral("Panel5"))->text(),
                 QStringLiteral("Análise de Resultado da Produção do dia 15/03/2024"));
    }

    // The display formats of the fields the panels show, on the fixture day's figures: 10 head,
    // 2,500 kg of carcass (16.67 arrobas a head), 39,050.00 net of credits, 45,200.00 of cost in
    // the month, 495 kg produced, 70 kg resold for a result of 449.98 and 5,120 kg live.
    void cellsShowTheFieldFormats_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // Each expected text uses the Brazilian Portuguese separators set in main. Labels are
        // named source_field, as the lookup below builds them.
        const struct { const char* source; const char* field; const char* text; } rows[] = {
            {"DTS_Abate", "T_CABECAS", "10"},
            {"DTS_Abate", "T_PESO", "2.500,0"},
            {"DTS_Abate", "T_PESO_CABECA", "250,0"},
            {"DTS_Abate", "T_ARROBA_CABECA", "16,67"},
            {"DTS_Abate", "T_VALOR_COMPRA_KG", "15,62"},
            {"DTS_Abate", "T_CABECAS_VIVO", "10"}, // the general format
            {"DTS_AbateAcumulado", "T_CUSTO_TOTAL", "45.200,00"},
            {"DTS_Resultado", "GERAL_PESO", "495,00"},
            {"DTS_ResultadoAcumulado", "GERAL_PESO", "495,000"},
            {"DTS_ResumoRevenda", "GERAL_PESO", "70,00"},
            {"DTS_ResumoRevendaAcumulado", "GERAL_RESULTADO_KG", "6,43"},
            {"DS_Peso_Vivo", "PESO_VIVO", "5.120,0"},
            {"DS_Peso_Vivo", "PERCENTUAL_RENDIMENTO", "48,8 %"},
        };
        // Rows are named "source.field" so a failure points at the label directly.
        for (const auto& r : rows)
            QTest::addRow("%s.%s", r.source, r.field) << r.source << r.field << QString::fromUtf8(r.text);
    }

    void cellsShowTheFieldFormats()
    {
        QFETCH(QString, source);
        QFETCH(QString, field);
        QFETCH(QString, text);
        MenuDay::selectDay(*m_menu, kDia);
        // Several labels may share a name, and every one must show the text. An empty list fails,
        // so a misspelt row cannot pass vacuously.
        const auto labels = m_menu->findChildren<ui::DBLabel*>(source + u'_' + field);
        QVERIFY(!labels.isEmpty());
        for (const ui::DBLabel* label : labels)
            QCOMPARE(label->text(), text);
    }

    void knownFiguresOfTheDay()
    {
        MenuDay::selectDay(*m_menu, kDia);
        const auto text = [this](const char* name) {
            // Dereferences the lookup unchecked, so each name passed must exist.
            return m_menu->findChild<ui::DBLabel*>(QString::fromLatin1(name))->text();
        };
        QCOMPARE(text("DTS_Abate_T_CABECAS"), QStringLiteral("10"));
        // The fixture day has one species, giving a single record whose CABECAS cell matches the
        // total of 10 head.
        auto* species = m_menu->findChild<ui::RecordPanel*>(QStringLiteral("DBCtrlGrid5"));
        QCOMPARE(species->shownRecordCount(), 1);
        QCOMPARE(species->cellText(0, QStringLiteral("CABECAS")), QStringLiteral("10"));
        QCOMPARE(text("DS_Peso_Vivo_PESO_VIVO"), QStringLiteral("5.120,0"));
    }

    void dayWithoutMovementLeavesCellsEmpty()
    {
        // The fixture day is selected first so the empty state comes from switching days, not from
        // a menu that was never filled.
        MenuDay::selectDay(*m_menu, kDia);
        MenuDay::selectDay(*m_menu, custos::test::kDiaSemMovimentoNoMes);
        for (const ui::DBLabel* label : m_menu->findChildren<ui::DBLabel*>())
            QVERIFY2(label->text().isEmpty(), qPrintable(label->objectName() + u' ' + label->text()));
        // Every panel must show no records at all, not just blank cells.
        for (const ui::RecordPanel* panel : m_menu->findChildren<ui::RecordPanel*>())
            QVERIFY2(panel->shownRecordCount() == 0, qPrintable(panel->objectName()));
        // The cattle title keeps the last slaughter day.
        QCOMPARE(m_menu->findChild<QLabel*>(QStringLiteral("Panel241"))->text(),
                 QStringLiteral("Análise de Resultado do Abate de Bovinos do dia 15/03/2024"));
    }
};

int main(int argc, char** argv)
{
    // The application is created before any widget, as Qt requires.
    ui::ErrorDisplayApplication app(argc, argv);
    // The default locale fixes the display formats the tests expect, e.g. 2500 kg shown as
    // "2.500,0".
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TestDayPanels test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_day_panels.moc"
