#include "ui/UserSettings.h"

namespace custos::ui {

namespace {

QString& currentUser()
{
    static QString user;
    return user;
}

} // namespace

void UserSettings::setUser(const QString& user)
{
    currentUser() = user.trimmed().toUpper();
}

QString UserSettings::user()
{
    return currentUser();
}

UserSettings::UserSettings()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Varnelle"), QStringLiteral("CUSTOS"))
{
    // Group names may not hold a slash; a user name never does.
    m_settings.beginGroup(QStringLiteral("usuarios/") + (user().isEmpty() ? QStringLiteral("-") : user()));
}

QVariant UserSettings::value(const QString& key, const QVariant& fallback) const
{
    return m_settings.value(key, fallback);
}

void UserSettings::setValue(const QString& key, const QVariant& value)
{
    if (m_settings.contains(key)) {
        // Read back as the value's type; an empty list is stored as no value at all.
        const QVariant stored = m_settings.value(key);
        QVariant same = stored.isValid() ? stored : QVariant(value.metaType());
        if (same.convert(value.metaType()) && same == value)
            return;
    }
    m_settings.setValue(key, value);
}

void UserSettings::remove(const QString& key)
{
    m_settings.remove(key);
}

} // namespace custos::ui
