// Every test program runs as the analysts run the program: in the pt_BR locale for the whole
// process (set by CTest's environment, so the C library's locale follows it as well) and with an
// application font whose point size is not whole, so that faults that depend on the locale's
// decimal comma or on fractional font metrics show up here rather than at a user's desk.

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>

namespace {

constexpr double kUsersPointSize = 8.25;

void applyUsersEnvironment()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    QFont font = QGuiApplication::font();
    font.setPointSizeF(kUsersPointSize);
    QGuiApplication::setFont(font);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(applyUsersEnvironment)
