/*
 * Reads velko.ini into name-and-value pairs kept in file order, after checking the file's type and
 * size. Look-ups match names without regard to case, and the first match wins. problems turns the
 * keys asked for into Portuguese messages; the login window shows them as a warning, and require
 * raises them as a ConfigurationError.
 */
#include "app/VelkoIni.h"

#include "app/Login.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace custos::app {

namespace {

// A file of two short keys; anything past this is not a configuration file.
constexpr qint64 kLargestFile = 64 * 1024;

} // namespace

const QString VelkoIni::ServerName = QStringLiteral("SERVER NAME");
const QString VelkoIni::DefaultCompany = QStringLiteral("DEFAULT COMPANY");

VelkoIni VelkoIni::load(const QString& path)
{
    QFile file(path);
    const auto refused = [&](const QString& reason) {
        return ConfigurationError(
            QStringLiteral("Não foi possível ler o arquivo de configuração \"%1\": %2").arg(path, reason).toStdString());
    };
    const QFileInfo info(path);
    // A missing file passes these checks and then fails at open with the system's error text.
    if (info.exists() && !info.isFile())
        throw refused(QStringLiteral("não é um arquivo comum."));
    if (info.size() > kLargestFile)
        throw refused(QStringLiteral("ele tem %1 bytes, grande demais para um arquivo de configuração.")
                          .arg(info.size()));
    if (!file.open(QIODevice::ReadOnly))
        throw refused(file.errorString());
    // At most one byte past the limit, also when the file grew after it was looked at.
    QByteArray bytes = file.read(kLargestFile + 1);
    if (file.error() != QFileDevice::NoError)
        throw refused(file.errorString());
    // A file of 65,537 bytes or more arrives here with 65,537 bytes read and is refused.
    if (bytes.size() > kLargestFile)
        throw refused(QStringLiteral("grande demais para um arquivo de configuração."));
    // A leading UTF-8 byte order mark is dropped so it does not become part of the first name.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    VelkoIni ini;
    ini.m_path = path;
    // "\r\n" is tried first, so a Windows line end counts as one break, not two.
    const auto lines = QString::fromUtf8(bytes).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString& line : lines) {
        // The line is split at the first '=': "A=B=C" gives name "A" and value "B=C". The name is
        // not trimmed, so "SERVER NAME =x" does not match SERVER NAME.
        const auto equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0)
            ini.m_lines.append({line.left(equals), line.mid(equals + 1)});
    }
    return ini;
}

QString VelkoIni::value(const QString& name) const
{
    for (const auto& [lineName, lineValue] : m_lines) {
        if (lineName.compare(name, Qt::CaseInsensitive) == 0)
            return lineValue;
    }
    return QString();
}

bool VelkoIni::has(const QString& name) const
{
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const auto& line) { return line.first.compare(name, Qt::CaseInsensitive) == 0; });
}

QStringList VelkoIni::problems(const QStringList& keys) const
{
    QStringList found;
    for (const QString& key : keys) {
        if (!has(key))
            found << QStringLiteral("Falta a chave \"%1\" no arquivo de configuração \"%2\".").arg(key, m_path);
        else if (value(key).trimmed().isEmpty())
            found << QStringLiteral("A chave \"%1\" do arquivo de configuração \"%2\" está vazia.").arg(key, m_path);
    }
    const QString company = value(DefaultCompany);
    // The company is checked only when it was asked for and is not blank, so a blank key gets a
    // single message; "100" gets this one.
    if (keys.contains(DefaultCompany) && !company.trimmed().isEmpty() && !companyNumber(company))
        found << QStringLiteral("A chave \"%1\" do arquivo de configuração \"%2\" deve ser o número da empresa, de 1 a 99, e não \"%3\".")
                     .arg(DefaultCompany, m_path, company);
    return found;
}

void VelkoIni::require(const QStringList& keys) const
{
    // The messages are joined with line feeds here, and with carriage returns in the login
    // window's warning.
    if (const QStringList found = problems(keys); !found.isEmpty())
        throw ConfigurationError(found.join(QLatin1Char('\n')).toStdString());
}

} // namespace custos::app
