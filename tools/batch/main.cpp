// custos-batch: the day's operations of the cost system from a terminal or a scheduled job.
// custos-batch --help tells how.

#include "ui/ApplicationSetup.h"
#include "tools/batch/BatchHelp.h"
#include "tools/batch/BatchOptions.h"
#include "tools/batch/BatchRun.h"
#include "tools/batch/Password.h"
#include "app/VelkoIni.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

using namespace custos;
using namespace custos::batch;

namespace {

// Writes the message and the help hint to standard error, and returns the Usage status for main to
// use as the exit code.
int usageFailure(QTextStream& err, const QString& message)
{
    err << message << Qt::endl << QStringLiteral("Use custos-batch --help.") << Qt::endl;
    return int(Status::Usage);
}

// Skips argv[0], the program name, and decodes the rest with the local 8-bit encoding.
QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char* argv[])
{
    QTextStream out(stdout);
    QTextStream err(stderr);

    BatchOptions options;
    try {
        options = parseBatchOptions(argumentsOf(argc, argv), QDate::currentDate());
    } catch (const UsageError& error) {
        return usageFailure(err, error.message());
    }
    // Help is answered before the application object is built or any ini file is read, so it works
    // without configuration.
    if (options.help) {
        out << (options.command ? commandHelp(*options.command) : generalHelp());
        return int(Status::Done);
    }
    // No command builds a window: an application without a display or platform plugin.
    QCoreApplication application(argc, argv);
    ui::setUpApplication(application);

    Account account;
    QStringList companies;
    try {
        // Without --ini, velko.ini is looked for next to the executable, not in the working
        // directory.
        const QString iniPath = options.iniPath.isEmpty()
                                    ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velko.ini"))
                                    : options.iniPath;
        const app::VelkoIni ini = app::VelkoIni::load(iniPath);
        // The company comes from the file only when no --unit names one.
        ini.require(options.units.isEmpty() ? QStringList{app::VelkoIni::ServerName, app::VelkoIni::DefaultCompany}
                                            : QStringList{app::VelkoIni::ServerName});
        account.database = ini.value(app::VelkoIni::ServerName);
        // --user takes precedence over the file's USER NAME, and a name made only of spaces counts
        // as missing.
        account.user = options.user.isEmpty() ? ini.value(QStringLiteral("USER NAME")) : options.user;
        if (account.user.trimmed().isEmpty())
            throw UsageError(QStringLiteral("Usuário não informado: use --user NOME."));
        for (const int unit : options.units)
            companies << QString::number(unit);
        // Units named with --unit replace the file's default company and run in the order given.
        if (companies.isEmpty())
            companies << ini.value(app::VelkoIni::DefaultCompany);
        // The password is asked last, after the configuration and user have passed, so a usage
        // error never triggers a prompt.
        account.password = readPassword();
    } catch (const app::ConfigurationError& error) {
        return usageFailure(err, QString::fromUtf8(error.what()));
    } catch (const UsageError& error) {
        return usageFailure(err, error.message());
    }

    BatchRun run(options, std::move(account), out, err);
    Status worst = Status::Done;
    for (const QString& company : companies)
        worst = std::max(worst, run.runUnit(company));
    return int(worst);
}
