/*
 * Turns a unit's link name into the "@name" suffix that is joined into table and package names.
 * Because the name enters statement text and is not bound, it must be an identifier of at most 30
 * characters, made of letters, digits and "_" and starting with a letter.
 */
#include "server/LinkSuffix.h"

#include "server/OperationError.h"

namespace custos::server {

namespace {

constexpr qsizetype maximumLength = 30;

bool isPlainIdentifier(const QString& name)
{
    if (name.isEmpty() || name.size() > maximumLength)
        return false;
    // Only ASCII letters count, so accented letters are rejected. "LK_01" passes, while "1LK" and
    // "LK.DOM" fail.
    const auto isLetter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (!isLetter(name.front()))
        return false;
    for (QChar c : name) {
        if (!isLetter(c) && !(c >= u'0' && c <= u'9') && c != u'_')
            return false;
    }
    return true;
}

} // namespace

QString linkSuffix(const QString& dbLink)
{
    // An empty name gives an empty suffix, which the callers read as a unit processed locally.
    if (dbLink.isEmpty())
        return {};
    if (!isPlainIdentifier(dbLink))
        throw OperationError(QStringLiteral("O nome do link de banco de dados \"%1\" da unidade não é válido: "
                                            "use apenas letras, dígitos e \"_\", começando por uma letra.")
                                 .arg(dbLink));
    return QStringLiteral("@") + dbLink;
}

} // namespace custos::server
