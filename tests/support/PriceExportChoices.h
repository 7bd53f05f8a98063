#pragma once
// A price table export window driven as a user drives it: the kind, the figure and the table
// chosen in the combos, a button clicked, the confirmation answered.

#include "parameters/PriceTableExportForm.h"

#include "ui/MessageBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QtTest>

namespace custos::test {

enum PriceTableKind { TabelaDeCusto, TabelaBase };

inline QComboBox* combo(parameters::PriceTableExportForm& form, const char* name)
{
    return form.findChild<QComboBox*>(QString::fromLatin1(name));
}

// Picks an item of a combo box as a user does: a click opens its list, the mouse goes to the
// item, a click chooses it and closes the list.
inline void pick(QComboBox* combo, int index)
{
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* list = combo->view();
    QVERIFY2(list->isVisible(), qPrintable(combo->objectName() + QStringLiteral(": the list did not open")));
    const QRect item = list->visualRect(combo->model()->index(index, combo->modelColumn()));
    QVERIFY(list->viewport()->rect().contains(item.center()));
    // The mouse crosses the list on its way (the list ignores a release too near the click that
    // opened it, as from the same click).
    QTest::mouseMove(list->viewport(), list->viewport()->rect().topLeft());
    QTest::mouseMove(list->viewport(), list->viewport()->rect().bottomRight());
    QTest::mouseMove(list->viewport(), item.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QVERIFY(!list->isVisible());
    QCOMPARE(combo->currentIndex(), index);
}

// Chooses the kind, the figure and the table of the number given, as a user picks them.
inline void choose(parameters::PriceTableExportForm& form, PriceTableKind kind, int figure, const QString& numero)
{
    pick(combo(form, "ComboBox_Tipo"), kind);
    pick(combo(form, "ComboBox_Referencia"), figure);
    QComboBox* tabela = combo(form, "LookupComboBox_Tabela");
    for (int i = 0; i < tabela->count(); ++i) {
        if (tabela->model()->index(i, 0).data().toString() == numero) {
            pick(tabela, i);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no table %1 in the chooser").arg(numero)));
}

inline void click(parameters::PriceTableExportForm& form, const char* name)
{
    QWidget* button = form.findChild<QWidget*>(QString::fromLatin1(name));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks "&OK", answering the confirmation; the messages shown, one per line.
inline QString confirm(parameters::PriceTableExportForm& form, ui::MessageResult answer)
{
    QStringList shown;
    ui::ScopedMessageHook hook([&](ui::MessageType type, ui::MessageButtons, const QString& text) {
        shown << text;
        return type == ui::MessageType::Confirmation ? answer : ui::MessageResult::Ok;
    });
    click(form, "btnOK");
    return shown.join(u'\n');
}

} // namespace custos::test
