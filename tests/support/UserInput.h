#pragma once
// Mouse input as a user gives it, through the window: the platform's events reach the window of
// a widget, and the toolkit delivers them as it does on a desk (the widget under a press keeps
// the moves and the release, wherever the pointer goes).

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace custos::test {

// The point of a widget in its top-level window's coordinates.
inline QPoint inWindow(const QWidget* widget, const QPoint& pos)
{
    return widget->window()->windowHandle()->mapFromGlobal(widget->mapToGlobal(pos));
}

// Presses the left button at from (in source), moves across in steps to to (in target, which may
// be another widget of the window) and releases there.
inline void dragWithMouse(QWidget* source, const QPoint& from, const QWidget* target, const QPoint& to)
{
    QWindow* window = source->window()->windowHandle();
    const QPoint start = inWindow(source, from), end = inWindow(target, to);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    constexpr int steps = 6;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window, start + (end - start) * i / steps);
    QTest::mouseRelease(window, Qt::LeftButton, {}, end);
}

// A click of the left button at pos of widget, through its window.
inline void clickWithMouse(const QWidget* widget, const QPoint& pos)
{
    QWindow* window = widget->window()->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(widget, pos));
}

} // namespace custos::test
