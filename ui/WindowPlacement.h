#pragma once
// The size and position a user left a window in, remembered for the user (UserSettings) and put
// back when the window is first shown again, so a window opened tomorrow stands where it stood
// today, the window having placed itself first as it always does. A window is known by its
// object name; one without a name is not remembered. A window of fixed size keeps its size and
// only takes its position back. A place that no present screen
// shows enough of (a screen taken away since) gives way to the middle of the window's screen,
// the size cut to that screen. Windows the system opens maximised (the result windows) do not
// use it; the main window, opened maximised, opens as the user left it: maximised, or at the
// size and place the user gave it.

#include <QObject>
#include <QRect>

class QWidget;

namespace custos::ui {

class WindowPlacement : public QObject
{
    Q_OBJECT
public:
    // Remembers window's placement from now on; the object lives as long as the window.
    static void remember(QWidget* window);

    // Where a window saved at saved is shown now: saved itself when a present screen shows its
    // top strip (where the user grabs it) well enough, otherwise saved's size cut to the
    // available part of fallback and centred in it.
    static QRect visiblePlace(const QRect& saved, const QRect& fallback);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowPlacement(QWidget* window);

    QString key() const;
    void save() const;
    void restore();

    QWidget* m_window;
    bool m_restored = false;
};

} // namespace custos::ui
