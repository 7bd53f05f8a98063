// The configuration file velko.ini and how the login window takes it.

#include "session/Global_Library.h"
#include "ui/MessageBox.h"
#include "dayproc/TF_Menu.h"
#include "app/TF_login.h"
#include "ui/TNumEdit.h"
#include "app/VelkoIni.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using custos::app::VelkoIni;

class TestVelkoIni : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void values_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<QString>("defaultCompany");
        // The rows show the parsing rules: key names in any case, values kept untrimmed, a split
        // only at the first '=', sections and lines without '=' ignored, a UTF-8 byte order mark
        // and CRLF line ends removed, and the first of two lines for a key kept.
        QTest::newRow("names in any case")
            << QByteArray("server name=CUSTOS\nDefault Company=1\n") << "CUSTOS"
            << "1";
        QTest::newRow("value not trimmed")
            << QByteArray("SERVER NAME= CUSTOS \nDEFAULT COMPANY=2") << " CUSTOS "
            << "2";
        QTest::newRow("equals sign in value") << QByteArray("SERVER NAME=A=B\n") << "A=B"
                                              << "";
        QTest::newRow("section and line without =")
            << QByteArray("[VELKO]\nSERVER NAME\nDEFAULT COMPANY=3\nSERVER NAME=CUSTOS\n") << "CUSTOS"
            << "3";
        QTest::newRow("missing key") << QByteArray("DEFAULT COMPANY=1\n") << ""
                                     << "1";
        QTest::newRow("CRLF and byte order mark")
            << QByteArray("\xEF\xBB\xBFSERVER NAME=CUSTOS\r\nDEFAULT COMPANY=4\r\n") << "CUSTOS"
            << "4";
        QTest::newRow("first of two lines") << QByteArray("SERVER NAME=UM\nSERVER NAME=DOIS\n") << "UM"
                                            << "";
    }

    void values()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("velko.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        const VelkoIni ini = VelkoIni::load(path);
        // A key that is missing reads as an empty string.
        QTEST(ini.value(QStringLiteral("SERVER NAME")), "serverName");
        QTEST(ini.value(QStringLiteral("DEFAULT COMPANY")), "defaultCompany");
    }

    // What cannot be a configuration file is refused, named, before it is read into memory.
    void refusedFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        // The missing file has no reason text. An empty QString is contained in every message, so
        // for this row only the message's start is checked.
        QTest::newRow("missing") << QStringLiteral("velko.ini") << QString();
        QTest::newRow("endless device") << QStringLiteral("/dev/zero") << QStringLiteral("não é um arquivo comum.");
        QTest::newRow("folder") << QStringLiteral(".") << QStringLiteral("não é um arquivo comum.");
        QTest::newRow("too large") << QStringLiteral("grande.ini") << QStringLiteral("ele tem 65537 bytes, grande demais");
    }

    void refusedFiles()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QFile large(dir.filePath(QStringLiteral("grande.ini")));
        QVERIFY(large.open(QIODevice::WriteOnly));
        // The line is 19 bytes and is followed by 64*1024+1-19 spaces, so the file is exactly
        // 65537 bytes, one more than 64 KiB.
        large.write("SERVER NAME=CUSTOS\n" + QByteArray(64 * 1024 + 1 - 19, ' '));
        large.close();
        // Absolute paths are used as they are; relative ones are placed in the temporary folder.
        const QString file = path.startsWith(u'/') ? path : dir.filePath(path);
        try {
            VelkoIni::load(file);
            QFAIL("not refused");
        } catch (const custos::app::ConfigurationError& e) {
            const QString message = QString::fromUtf8(e.what());
            QVERIFY2(message.startsWith(QStringLiteral("Não foi possível ler o arquivo de configuração \"%1\"").arg(file)),
                     qPrintable(message));
            QVERIFY2(message.contains(reason), qPrintable(message));
        }
    }

    // Each key missing, empty or wrong is named, with the file.
    void problems_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("problems");
        const QString missing = QStringLiteral("Falta a chave \"%1\" no arquivo de configuração \"%2\".");
        // Blanks around the company, as in " 2 ", are accepted for DEFAULT COMPANY.
        QTest::newRow("both good") << QByteArray("SERVER NAME=CUSTOS\nDEFAULT COMPANY= 2 \n") << QStringList();
        // An empty file yields both "missing" messages, in the order the keys are asked for.
        QTest::newRow("empty file") << QByteArray() << QStringList{missing.arg("SERVER NAME"), missing.arg("DEFAULT COMPANY")};
        QTest::newRow("empty value")
            << QByteArray("SERVER NAME=\nDEFAULT COMPANY=1\n")
            << QStringList{QStringLiteral("A chave \"SERVER NAME\" do arquivo de configuração \"%2\" está vazia.")};
        QTest::newRow("company not a number")
            << QByteArray("SERVER NAME=CUSTOS\nDEFAULT COMPANY=abc\n")
            << QStringList{QStringLiteral("A chave \"DEFAULT COMPANY\" do arquivo de configuração \"%2\" deve ser o número "
                                          "da empresa, de 1 a 99, e não \"abc\".")};
        QTest::newRow("company out of range")
            << QByteArray("SERVER NAME=CUSTOS\nDEFAULT COMPANY=100\n")
            << QStringList{QStringLiteral("A chave \"DEFAULT COMPANY\" do arquivo de configuração \"%2\" deve ser o número "
                                          "da empresa, de 1 a 99, e não \"100\".")};
    }

    void problems()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, problems);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("velko.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // Fills in the file path. arg replaces the lowest placeholder still present, so %2
        // receives the path whether or not %1 was already filled with a key name.
        for (QString& p : problems)
            p = p.arg(path);
        const VelkoIni ini = VelkoIni::load(path);
        // problems lists every problem for the keys asked for. require is expected to throw
        // exactly when that list is not empty.
        QCOMPARE(ini.problems({VelkoIni::ServerName, VelkoIni::DefaultCompany}), problems);
        if (problems.isEmpty())
            ini.require({VelkoIni::ServerName, VelkoIni::DefaultCompany});
        else
            QVERIFY_THROWS_EXCEPTION(custos::app::ConfigurationError,
                                     ini.require({VelkoIni::ServerName, VelkoIni::DefaultCompany}));
    }

    void loginWindowTakesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("velko.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("SERVER NAME=CUSTOS\nDEFAULT COMPANY=123\n");
        file.close();
        QStringList warnings;
        custos::ui::ScopedMessageHook hook([&](custos::ui::MessageType type, custos::ui::MessageButtons, const QString& text) {
            if (type == custos::ui::MessageType::Warning)
                warnings << text;
            return custos::ui::MessageResult::Ok;
        });

        custos::session::Global_Library library;
        custos::dayproc::TF_Menu menu;
        custos::app::TF_login login(library, menu);
        auto* senha = login.findChild<QLineEdit*>(QStringLiteral("edSenha"));
        // The password is set before loading, to show that loadSettings clears it.
        senha->setText(QStringLiteral("antiga"));
        login.loadSettings(path);
        QCOMPARE(login.findChild<QComboBox*>(QStringLiteral("ComboBanco"))->currentText(),
                 QStringLiteral("CUSTOS"));
        // Kept whole, though more than the two characters the field takes from the keyboard, and
        // named as a company the login will refuse.
        QCOMPARE(login.findChild<custos::ui::TNumEdit*>(QStringLiteral("edEmpresa"))->text(),
                 QStringLiteral("123"));
        // The warning states the problem, then, after "\r", tells the user to enter the value in
        // the login window.
        QCOMPARE(warnings, QStringList{QStringLiteral("A chave \"DEFAULT COMPANY\" do arquivo de configuração \"%1\" deve ser "
                                                      "o número da empresa, de 1 a 99, e não \"123\".\rInforme o valor na "
                                                      "janela de login.").arg(path)});
        QCOMPARE(senha->text(), QString());
        login.show();
        QVERIFY(QTest::qWaitForWindowActive(&login));
        // The focus starts in the user field even though the company from the file is invalid.
        QCOMPARE(QApplication::focusWidget(), login.findChild<QLineEdit*>(QStringLiteral("edUsuario")));
    }
};

// QTEST_MAIN creates a QApplication, which the widgets built in loginWindowTakesTheFile need.
QTEST_MAIN(TestVelkoIni)
#include "tst_velko_ini.moc"
