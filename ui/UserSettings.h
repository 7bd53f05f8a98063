#pragma once
// What the program remembers for each user between sessions (the last day worked, the outlier
// price share, window and grid layouts), in the platform's settings store under the user who
// logged in. The system's own configuration is velko.ini's two keys; nothing of it is here.

#include <QSettings>
#include <QString>
#include <QVariant>

namespace custos::ui {

class UserSettings
{
public:
    // The user whose settings are read and written from now on (the login's user name; empty
    // before a login, as on the command line).
    static void setUser(const QString& user);
    static QString user();

    UserSettings();

    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    // Writing rewrites and syncs the whole store: a value the store already holds is not
    // written again (a grid's layout is saved at every change of tab, a window's place at
    // every close).
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

private:
    QSettings m_settings;
};

} // namespace custos::ui
