/*
 * Keeps a named window's place for each user. A filter on the window lets the window handle its
 * first Show itself, then puts back the saved place, and saves the place at each later Hide. A
 * maximised flag wins over the saved rectangle; otherwise visiblePlace checks the rectangle
 * against the present screens.
 */
#include "ui/WindowPlacement.h"

#include "ui/UserSettings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace custos::ui {

namespace {

// How much of a window's top strip a screen must show for the user to reach and move it.
constexpr int kGripHeight = 24;
constexpr int kGripWidth = 80;

bool isFixedSize(const QWidget* window)
{
    return window->minimumSize() == window->maximumSize();
}

} // namespace

void WindowPlacement::remember(QWidget* window)
{
    // Parented to the window, so it is deleted with it.
    new WindowPlacement(window);
}

WindowPlacement::WindowPlacement(QWidget* window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

QRect WindowPlacement::visiblePlace(const QRect& saved, const QRect& fallback)
{
    // Example: a window saved at (1900,50), 800x600, on one 1920-wide screen has a grip showing 20
    // pixels, under the 80 needed, so the fallback is used.
    const QRect grip(saved.topLeft(), QSize(saved.width(), std::min(saved.height(), kGripHeight)));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shown = grip & screen->availableGeometry();
        if (shown.width() >= std::min(kGripWidth, saved.width()) && shown.height() >= grip.height())
            return saved;
    }
    // The size is never larger than fallback, and the result is centred on it.
    QRect place(QPoint(), saved.size().boundedTo(fallback.size()));
    place.moveCenter(fallback.center());
    return place;
}

QString WindowPlacement::key() const
{
    const QString name = m_window->objectName();
    return name.isEmpty() ? QString() : QStringLiteral("janelas/") + name;
}

void WindowPlacement::save() const
{
    const QString k = key();
    if (k.isEmpty())
        return;
    const bool maximised = m_window->isMaximized();
    UserSettings settings;
    // When maximised, the normal geometry is kept, so the window can later return to its
    // unmaximised place.
    settings.setValue(k + QStringLiteral("/geometria"), maximised ? m_window->normalGeometry() : m_window->geometry());
    settings.setValue(k + QStringLiteral("/maximizada"), maximised);
}

void WindowPlacement::restore()
{
    const QString k = key();
    const UserSettings settings;
    const QRect saved = k.isEmpty() ? QRect() : settings.value(k + QStringLiteral("/geometria")).toRect();
    if (!saved.isValid())
        return;
    if (settings.value(k + QStringLiteral("/maximizada")).toBool()) {
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
        return;
    }
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMaximized);
    QRect wanted = saved;
    if (isFixedSize(m_window))
        wanted.setSize(m_window->size());
    // The window's frame (title bar, borders) stands outside its geometry: the fallback keeps it
    // on the screen too.
    const QRect inner = m_window->geometry(), outer = m_window->frameGeometry();
    // The frame's thickness on each side, taken from the gap between frame and client geometry.
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    const QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    m_window->setGeometry(visiblePlace(wanted, screen->availableGeometry().marginsRemoved(frame)));
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Show && !m_restored) {
        // The window places and sizes itself first (centred, its size fixed...); the user's place
        // then replaces what it chose.
        m_restored = true;
        // The event goes to the window directly first; returning true then keeps it from being
        // delivered a second time.
        static_cast<QObject*>(m_window)->event(event);
        restore();
        return true;
    }
    // Saving waits until a restore has run, so a hide before the first show cannot overwrite the
    // saved place.
    if (watched == m_window && event->type() == QEvent::Hide && m_restored)
        save();
    return QObject::eventFilter(watched, event);
}

} // namespace custos::ui
