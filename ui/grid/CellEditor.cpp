#include "ui/grid/CellEditor.h"

#include "ui/TNumEdit.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

namespace custos::grid {

namespace {

// The decimals a number needs to be written in full, at the 15 significant digits a double
// holds (so that the binary noise of a computed value does not count).
int decimalsInFull(double value)
{
    if (value == 0 || !std::isfinite(value))
        return 0;
    const int magnitude = int(std::floor(std::log10(std::abs(value))));
    const QString text = QString::number(value, 'f', std::clamp(14 - magnitude, 0, 20));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    qsizetype last = text.size() - 1;
    while (last > point && text[last] == QLatin1Char('0'))
        --last;
    return int(last - point);
}

} // namespace

QWidget* CellEditor::create(const RowSource& source, int row, int field, QWidget* parent)
{
    const QVariant current = source.value(row, field);
    switch (source.fieldKind(field)) {
    case FieldKind::Number:
    case FieldKind::Integer: {
        // The value in full, never rounded to the edit pattern: leaving the editor must not
        // change what was stored.
        auto* edit = new custos::ui::TNumEdit(parent);
        edit->setDecimals(qMax(source.editDecimals(field), decimalsInFull(current.toDouble())));
        edit->setValue(current.toDouble());
        return edit;
    }
    case FieldKind::DateTime: {
        auto* edit = new QDateTimeEdit(current.toDateTime(), parent);
        edit->setFrame(false);
        return edit;
    }
    case FieldKind::Text:
    case FieldKind::Other: {
        auto* edit = new QLineEdit(source.editText(row, field), parent);
        edit->setFrame(false);
        if (source.textWidth(field) > 0)
            edit->setMaxLength(source.textWidth(field));
        return edit;
    }
    }
    return nullptr;
}

void CellEditor::type(QWidget* editor, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->selectAll();
        // Through the editor's own key handling, so the numeric edit's key filter applies.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(line, &press);
        }
    }
}

QVariant CellEditor::value(QWidget* editor)
{
    if (auto* number = qobject_cast<custos::ui::TNumEdit*>(editor))
        return number->text().trimmed().isEmpty() ? QVariant() : QVariant(number->Value());
    if (auto* moment = qobject_cast<QDateTimeEdit*>(editor))
        return QVariant(moment->dateTime());
    const QString text = static_cast<QLineEdit*>(editor)->text();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace custos::grid
