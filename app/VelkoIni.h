#pragma once
// The configuration file velko.ini: lines of name, equals sign, value. Section headers and lines
// without an equals sign are ignored; names match without regard to case; the value is all of
// the line after the first equals sign, not trimmed; a missing name gives an empty value.
// Only a regular file of a plausible size is read: a device, a folder or a file of megabytes is
// refused before any of it is read into memory.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace custos::app {

class ConfigurationError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class VelkoIni
{
public:
    static const QString ServerName;     // "SERVER NAME"
    static const QString DefaultCompany; // "DEFAULT COMPANY"

    // Reads the file; a missing, unreadable, not regular or implausibly large file raises
    // ConfigurationError.
    static VelkoIni load(const QString& path);

    // The value of the first line with that name.
    QString value(const QString& name) const;

    // Whether a line of that name exists.
    bool has(const QString& name) const;

    // What is missing or wrong in the keys named, one Portuguese sentence each naming the key and
    // the file: a key absent or empty, a company that is not a number from 1 to 99. Empty when
    // all are good.
    QStringList problems(const QStringList& keys) const;

    // The keys named, checked: ConfigurationError with their problems otherwise.
    void require(const QStringList& keys) const;

private:
    QString m_path;
    QList<QPair<QString, QString>> m_lines;
};

} // namespace custos::app
