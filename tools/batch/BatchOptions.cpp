/*
 * Turns the words of the batch tool's command line into a BatchOptions, throwing UsageError with a
 * message for the user at the first bad word. Words splits "--name=value" and hands the words out
 * one at a time. parseBatchOptions reads the general options until a command word appears, then
 * passes every later word to readCommandOption, which checks it against takesOption for that
 * command. After all words are read, requireCommandOptions checks the options that are required or
 * exclusive, unless --help was given.
 */
#include "tools/batch/BatchOptions.h"

#include <array>
#include <cmath>
#include <utility>

namespace custos::batch {

namespace {

// The single mapping between Command values and their words, searched by both commandNamed and
// commandName. The array size of 7 must equal the number of entries.
constexpr std::array<std::pair<Command, const char*>, 7> commands{{
    {Command::Generate, "generate"},
    {Command::Close, "close"},
    {Command::Reopen, "reopen"},
    {Command::History, "history"},
    {Command::UndoCapture, "undo-capture"},
    {Command::Export, "export"},
    {Command::Publish, "publish"},
}};

// Matching is exact and case-sensitive, so "Generate" gives nullopt and the caller reports it as
// an unknown command.
std::optional<Command> commandNamed(const QString& word)
{
    for (const auto& [command, name] : commands) {
        if (word == QLatin1String(name))
            return command;
    }
    return std::nullopt;
}

// today comes from the caller, so "today" and "yesterday" depend only on the arguments. For
// example, "yesterday" is today.addDays(-1), which crosses month and year boundaries correctly.
QDate dayOf(const QString& text, const QDate& today)
{
    if (text == QLatin1String("today"))
        return today;
    if (text == QLatin1String("yesterday"))
        return today.addDays(-1);
    const QDate day = QDate::fromString(text, Qt::ISODate);
    // The length check keeps only the ten-character AAAA-MM-DD form, refusing any other text even
    // when QDate parses it.
    if (!day.isValid() || text.size() != 10)
        throw UsageError(QStringLiteral("Dia inválido: \"%1\". Use AAAA-MM-DD, today ou yesterday.").arg(text));
    return day;
}

QDateTime momentOf(const QString& text)
{
    // The format has a single space and requires seconds, so "2024-03-16 06:10" gives an invalid
    // moment and a UsageError.
    const QDateTime moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        throw UsageError(QStringLiteral("Momento de captura inválido: \"%1\". Use 'AAAA-MM-DD HH:MM:SS'.").arg(text));
    return moment;
}

double numberOf(const QString& option, const QString& text)
{
    bool ok = false;
    // The text is parsed as a double but only whole, non-negative values pass. "30" gives 30, "0"
    // is accepted, "2.5" fails because floor gives 2, and "-1" fails.
    const double number = text.toDouble(&ok);
    if (!ok || number < 0 || number != std::floor(number))
        throw UsageError(QStringLiteral("Valor inválido para %1: \"%2\". Use um número inteiro.").arg(option, text));
    return number;
}

// The value among the words allowed, as its position.
int choiceOf(const QString& option, const QString& text, const QStringList& allowed)
{
    // The match is exact, and the position becomes the value. For example, "--kind base" gives 1
    // and "--figure 2" gives 2.
    const qsizetype index = allowed.indexOf(text);
    if (index < 0)
        throw UsageError(QStringLiteral("Valor inválido para %1: \"%2\". Use %3.").arg(option, text, allowed.join(u'|')));
    return int(index);
}

QStringList codesOf(const QString& text)
{
    QStringList codes;
    // Codes are split on commas and trimmed, and empty pieces are dropped. "70010, ,70020" gives
    // two codes, while "," alone leaves none and is refused. Repeated codes are kept.
    for (const QString& code : text.split(u','))
        if (!code.trimmed().isEmpty())
            codes << code.trimmed();
    if (codes.isEmpty())
        throw UsageError(QStringLiteral("A opção --products precisa de ao menos um código de produto."));
    return codes;
}

int unitOf(const QString& text)
{
    bool ok = false;
    // Only 1 to 99 is accepted, so "0" and "100" are refused. Each --unit appends, so repeats keep
    // their order and duplicates.
    const int unit = text.toInt(&ok);
    if (!ok || unit < 1 || unit > 99)
        throw UsageError(QStringLiteral("Unidade inválida: \"%1\". Use um número de 1 a 99.").arg(text));
    return unit;
}

// The words one at a time; "--name=value" is read as "--name" and "value".
class Words
{
public:
    explicit Words(const QStringList& arguments)
    {
        for (const QString& argument : arguments) {
            const qsizetype equals = argument.indexOf(u'=');
            // equals > 2 needs at least one name character after "--", so "--=x" stays one word.
            // Only the first '=' splits, so "--out=a=b.xlsx" gives the value "a=b.xlsx". A
            // single-dash word is never split.
            if (argument.startsWith(QLatin1String("--")) && equals > 2) {
                m_words << argument.left(equals) << argument.mid(equals + 1);
            } else {
                m_words << argument;
            }
        }
    }
    bool atEnd() const { return m_next >= m_words.size(); }
    // take does not check bounds; every caller tests atEnd first, either directly or through
    // valueOf.
    QString take() { return m_words.at(m_next++); }
    // The next word is taken whatever it is, so in "--out --yes" the text "--yes" becomes the file
    // name.
    QString valueOf(const QString& option)
    {
        if (atEnd())
            throw UsageError(QStringLiteral("A opção %1 precisa de um valor.").arg(option));
        return take();
    }

private:
    QStringList m_words;
    qsizetype m_next = 0;
};

[[noreturn]] void unknownOption(const QString& word, const std::optional<Command>& command)
{
    // A bare word before the command is reported as an unknown command, and one after the command
    // as an unexpected argument. Dashed words name the command when there is one.
    if (!word.startsWith(u'-'))
        throw UsageError(command ? QStringLiteral("Argumento inesperado: \"%1\".").arg(word)
                                 : QStringLiteral("Comando desconhecido: \"%1\".").arg(word));
    throw UsageError(command ? QStringLiteral("Opção desconhecida para %1: %2.").arg(commandName(*command), word)
                             : QStringLiteral("Opção desconhecida: %1.").arg(word));
}

// The options each command takes besides --day (which all take) and --help.
bool takesOption(Command command, const QString& option)
{
    const auto is = [&](const char* name) { return option == QLatin1String(name); };
    // --day and --help never reach this check. --family is accepted by both export and publish.
    switch (command) {
    case Command::Generate:
        return is("--no-price-capture");
    case Command::Close:
    case Command::Reopen:
        return is("--yes");
    case Command::History:
        return false;
    case Command::UndoCapture:
        return is("--capture") || is("--yes");
    case Command::Export:
        return is("--slaughter") || is("--family") || is("--out");
    case Command::Publish:
        return is("--family") || is("--resale-family") || is("--group") || is("--kind") || is("--figure") ||
               is("--table") || is("--all") || is("--products") || is("--yes");
    }
    return false;
}

void readCommandOption(BatchOptions& options, const QString& option, Words& words, const QDate& today)
{
    // --day is tested before takesOption because every command takes it, and a later --day
    // replaces an earlier one. Every option that takesOption accepts needs a branch below, since a
    // word matching no branch sets nothing.
    if (option == QLatin1String("--day"))
        options.day = dayOf(words.valueOf(option), today);
    else if (!takesOption(*options.command, option))
        unknownOption(option, options.command);
    else if (option == QLatin1String("--yes"))
        options.yes = true;
    else if (option == QLatin1String("--no-price-capture"))
        options.capturePrices = false;
    else if (option == QLatin1String("--capture"))
        options.capture = momentOf(words.valueOf(option));
    else if (option == QLatin1String("--slaughter"))
        options.slaughter = true;
    else if (option == QLatin1String("--family"))
        options.family = numberOf(option, words.valueOf(option));
    else if (option == QLatin1String("--out"))
        options.outFile = words.valueOf(option);
    else if (option == QLatin1String("--resale-family"))
        options.resaleFamily = numberOf(option, words.valueOf(option));
    else if (option == QLatin1String("--group"))
        options.group = numberOf(option, words.valueOf(option));
    else if (option == QLatin1String("--kind"))
        options.kind = choiceOf(option, words.valueOf(option), {QStringLiteral("cost"), QStringLiteral("base")});
    else if (option == QLatin1String("--figure"))
        options.figure = choiceOf(option, words.valueOf(option), {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    else if (option == QLatin1String("--table"))
        options.table = numberOf(option, words.valueOf(option));
    else if (option == QLatin1String("--all"))
        options.allProducts = true;
    else if (option == QLatin1String("--products"))
        options.products = codesOf(words.valueOf(option));
}

void requirePublishOptions(const BatchOptions& options)
{
    // resale is true when either resale option was given. So "--family 30 --group 1" counts as
    // both forms and is refused, and a line with neither form is refused too.
    const bool resale = options.resaleFamily || options.group;
    if (options.family.has_value() == resale)
        throw UsageError(QStringLiteral("Use --family ID ou --resale-family F --group G (um dos dois) para publish."));
    if (resale && !(options.resaleFamily && options.group))
        throw UsageError(QStringLiteral("Use --resale-family F junto com --group G para publish."));
    if (!options.kind)
        throw UsageError(QStringLiteral("Falta a opção --kind (cost ou base) para publish."));
    if (!options.figure)
        throw UsageError(QStringLiteral("Falta a opção --figure (0, 1 ou 2) para publish."));
    if (!options.table)
        throw UsageError(QStringLiteral("Falta a opção --table para publish."));
    // The check fails when --all and --products are both given or both missing.
    if (options.allProducts == !options.products.isEmpty())
        throw UsageError(QStringLiteral("Use --all ou --products CÓDIGO,CÓDIGO... (um dos dois) para publish."));
}

void requireCommandOptions(const BatchOptions& options)
{
    const QString name = commandName(*options.command);
    // A default QDate is invalid, so an invalid day here means --day never appeared.
    if (!options.day.isValid())
        throw UsageError(QStringLiteral("Falta a opção --day para %1.").arg(name));
    if (options.command == Command::UndoCapture && !options.capture.isValid())
        throw UsageError(QStringLiteral("Falta a opção --capture para undo-capture."));
    if (options.command == Command::Export) {
        // The check fails when --slaughter and --family are both given or both missing.
        if (options.slaughter == options.family.has_value())
            throw UsageError(QStringLiteral("Use --slaughter ou --family ID (um dos dois) para export."));
        if (options.outFile.isEmpty())
            throw UsageError(QStringLiteral("Falta a opção --out para export."));
    }
    if (options.command == Command::Publish)
        requirePublishOptions(options);
}

} // namespace

QString commandName(Command command)
{
    // For a value missing from the table, the result is an empty string.
    for (const auto& [c, name] : commands) {
        if (c == command)
            return QString::fromLatin1(name);
    }
    return {};
}

BatchOptions parseBatchOptions(const QStringList& arguments, const QDate& today)
{
    BatchOptions options;
    Words words(arguments);
    while (!words.atEnd()) {
        const QString word = words.take();
        // --help is tested before the command branch, so it is accepted on either side of the
        // command word. Words that follow it are still parsed and can still throw.
        if (word == QLatin1String("--help") || word == QLatin1String("-h"))
            options.help = true;
        else if (options.command)
            readCommandOption(options, word, words, today);
        else if (word == QLatin1String("--ini"))
            options.iniPath = words.valueOf(word);
        else if (word == QLatin1String("--user"))
            options.user = words.valueOf(word);
        else if (word == QLatin1String("--unit"))
            options.units << unitOf(words.valueOf(word));
        else if (const std::optional<Command> command = commandNamed(word))
            options.command = command;
        else
            unknownOption(word, options.command);
    }
    // With help, the required checks are skipped, so "close --help" needs no --day, and the
    // command may be empty.
    if (options.help)
        return options;
    if (!options.command)
        throw UsageError(QStringLiteral("Falta o comando."));
    // Reached only with a command set, which requireCommandOptions dereferences.
    requireCommandOptions(options);
    return options;
}

} // namespace custos::batch
