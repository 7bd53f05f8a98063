// The login window against the real server: the connection parameters, the access flags, the
// unregistered user, failures through the error display and the retry, Enter in the fields.

#include "ui/ErrorDisplayApplication.h"
#include "session/Global_Library.h"
#include "ui/MessageBox.h"
#include "session/SharedRoutines.h"
#include "dayproc/TF_Menu.h"
#include "app/TF_login.h"
#include "ui/TNumEdit.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace custos;

namespace {

// One message seen by the hook, with its type and text; m_shown keeps them in the order they
// appeared.
struct Shown
{
    ui::MessageType type;
    QString text;
};

// One row of accessLevels: the user as typed, the account whose level is set, the level stored,
// and the three menu flags expected after the login.
struct LevelCase
{
    QString typedUser;
    QString account;
    QString level;
    bool admin, custo, operador;
};

} // namespace

// Registers LevelCase as a metatype so a QTest data column can hold it.
Q_DECLARE_METATYPE(LevelCase)

class TestLogin : public QObject
{
    Q_OBJECT
private:
    // The test database is opened once for the whole run; the library, menu and login window are
    // rebuilt for each test in init.
    std::unique_ptr<test::TestDatabase> m_db;
    QTemporaryDir m_dir;
    std::unique_ptr<session::Global_Library> m_library;
    std::unique_ptr<dayproc::TF_Menu> m_menu;
    std::unique_ptr<app::TF_login> m_login;
    QList<Shown> m_shown;
    std::unique_ptr<ui::ScopedMessageHook> m_hook;
    // An action to run once, from inside the next message shown. The hook clears it with
    // std::exchange before calling it, so a message raised by the action itself does not run it
    // again.
    std::function<void()> m_duringMessage;
    // These counters follow the connected and disconnected signals of the current test's
    // connection, and init resets them.
    int m_connects = 0;
    int m_disconnects = 0;

    // Finds a child widget of the login window by type and object name. It yields nullptr when
    // none matches, and callers use the result without checking.
    template <typename T> T* field(const char* name) const
    {
        return m_login->findChild<T*>(QLatin1String(name));
    }

    // A login window as the program shows it, with the configuration file's company.
    void openLogin(const QString& company = QStringLiteral("1"))
    {
        // Rewrites velko.ini in the temporary folder with the test database's service and the
        // given company, then has the window load it.
        QFile ini(m_dir.filePath(QStringLiteral("velko.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("SERVER NAME=%1\nDEFAULT COMPANY=%2\n")
                      .arg(m_db->serviceName(), company)
                      .toUtf8());
        ini.close();
        m_login->loadSettings(ini.fileName());
        m_login->show();
        // Waiting for activation makes the focus checks and key clicks that follow reach the login
        // window.
        QVERIFY(QTest::qWaitForWindowActive(m_login.get()));
    }

    void type(const QString& user, const QString& password)
    {
        field<QLineEdit>("edUsuario")->setText(user);
        field<QLineEdit>("edSenha")->setText(password);
    }

    bool buttonsEnabled() const
    {
        // Both buttons enabled means no login is running and the window will take another attempt.
        return field<QPushButton>("b_login")->isEnabled() && field<QPushButton>("b_cancela")->isEnabled();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<test::TestDatabase>();
        // Replaces all users with three accounts, one per access level; accessLevels changes the
        // level row by row.
        m_db->exec(QStringLiteral("DELETE FROM velko_cst.usuarios;"
                                  "INSERT INTO velko_cst.usuarios (username, nivel_acesso) VALUES"
                                  " ('GERENTE', 'ADM'), ('ANALISTA', 'CUS'), ('OPERADOR', 'USR');"));
        // The hook answers every message with Ok so no dialog blocks the test. It records the
        // message, then runs any pending m_duringMessage while that message is still being shown.
        m_hook = std::make_unique<ui::ScopedMessageHook>(
            [this](ui::MessageType type, ui::MessageButtons, const QString& text) {
                m_shown.append({type, text});
                if (auto during = std::exchange(m_duringMessage, nullptr))
                    during();
                return ui::MessageResult::Ok;
            });
    }

    void init()
    {
        // Fresh objects for each test keep connection state and menu flags from carrying over. The
        // counters are reset and hooked to the new library's connection.
        m_library = std::make_unique<session::Global_Library>();
        m_menu = std::make_unique<dayproc::TF_Menu>();
        m_login = std::make_unique<app::TF_login>(*m_library, *m_menu);
        m_shown.clear();
        m_duringMessage = nullptr;
        m_connects = m_disconnects = 0;
        connect(&m_library->connection(), &session::DBXConnection::connected, this, [this] { ++m_connects; });
        connect(&m_library->connection(), &session::DBXConnection::disconnected, this,
                [this] { ++m_disconnects; });
    }

    void cleanup()
    {
        // The login window is destroyed first, as it was built on references to the menu and the
        // library.
        m_login.reset();
        m_menu.reset();
        m_library.reset();
    }

    void accessLevels_data()
    {
        QTest::addColumn<LevelCase>("row");
        QTest::newRow("ADM") << LevelCase{"GERENTE", "GERENTE", "ADM", true, false, false};
        QTest::newRow("CUS") << LevelCase{"ANALISTA", "ANALISTA", "CUS", false, true, false};
        QTest::newRow("USR") << LevelCase{"OPERADOR", "OPERADOR", "USR", false, false, true};
        // The lower-case level "usr" grants no flag, so the level is expected to be compared with
        // its case.
        QTest::newRow("usr in lower case") << LevelCase{"OPERADOR", "OPERADOR", "usr", false, false, false};
        // Blanks typed around the user name are expected to be dropped, so the connection's
        // USER_NAME is GERENTE.
        QTest::newRow("blanks around the user")
            << LevelCase{"  GERENTE ", "GERENTE", "ADM", true, false, false};
    }

    void accessLevels()
    {
        QFETCH(LevelCase, row);
        m_db->exec(QStringLiteral("UPDATE velko_cst.usuarios SET nivel_acesso = '%1' WHERE username = '%2'")
                       .arg(row.level, row.account));
        // All flags start true, so the test shows that the login clears the flags not granted, not
        // merely that they begin false.
        m_menu->user_admin = m_menu->user_custo = m_menu->user_operador = true;
        openLogin(QStringLiteral("7"));
        type(row.typedUser, QStringLiteral("custos"));
        QTest::mouseClick(field<QPushButton>("b_login"), Qt::LeftButton);

        QCOMPARE(m_shown.size(), 0);
        QCOMPARE(m_login->result(), int(QDialog::Accepted));
        QCOMPARE(m_menu->user_admin, row.admin);
        QCOMPARE(m_menu->user_custo, row.custo);
        QCOMPARE(m_menu->user_operador, row.operador);
        session::DBXConnection& connection = m_library->connection();
        QCOMPARE(connection.param(QStringLiteral("USER_NAME")), row.account);
        // The session's company is 7, taken from the configuration file written by openLogin.
        QCOMPARE(session::GetEmpresaSessao(connection), 7);
    }

    void unregisteredUserEnds()
    {
        openLogin();
        type(QStringLiteral("VISITANTE"), QStringLiteral("custos"));
        // Enter in the password field while this login is still running starts no other one.
        m_duringMessage = [this] { QTest::keyClick(field<QLineEdit>("edSenha"), Qt::Key_Return); };
        field<QLineEdit>("edSenha")->setFocus();
        QTest::keyClick(field<QLineEdit>("edSenha"), Qt::Key_Return);

        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].type, ui::MessageType::Error);
        QCOMPARE(m_shown[0].text,
                 QStringLiteral("Este usuário não tem permissão para acessar o sistema de custo."));
        QCOMPARE(m_login->result(), int(QDialog::Rejected));
        QVERIFY(!m_login->isVisible());
        QVERIFY(!field<QPushButton>("b_login")->isEnabled());
        // One connection only: the Enter sent during the message did not connect again, and the
        // refused login left the window rejected, hidden and with its login button disabled.
        QCOMPARE(m_connects, 1);
    }

    void wrongPasswordThenRight()
    {
        openLogin();
        // The trailing blanks are part of the password: sent as typed, it is wrong.
        type(QStringLiteral("GERENTE"), QStringLiteral("custos  "));
        auto* senha = field<QLineEdit>("edSenha");
        senha->setFocus();
        QTest::keyClick(senha, Qt::Key_Return);
        QCOMPARE(m_shown.size(), 1);
        // After the failure, focus is back in the password field.
        QCOMPARE(QApplication::focusWidget(), senha); // to type the password again
        QCOMPARE(m_shown[0].type, ui::MessageType::Error);
        // The sentence the user reads, with the server's reason below it.
        QVERIFY2(m_shown[0].text.startsWith(QStringLiteral("Usuário ou senha inválidos.\rpassword authentication failed")),
                 qPrintable(m_shown[0].text));
        QVERIFY(buttonsEnabled());
        QVERIFY(m_login->isVisible());
        QCOMPARE(field<QLineEdit>("edUsuario")->text(), QStringLiteral("GERENTE"));
        QCOMPARE(field<QLineEdit>("edSenha")->text(), QStringLiteral("custos  "));

        field<QLineEdit>("edSenha")->setText(QStringLiteral("custos"));
        QTest::mouseClick(field<QPushButton>("b_login"), Qt::LeftButton);
        // The second attempt succeeds with no new message. m_connects is still 1, so the wrong
        // password never emitted connected.
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_login->result(), int(QDialog::Accepted));
        QCOMPARE(m_connects, 1);
    }

    void failureAfterConnectingThenRetry()
    {
        // The user's look-up fails after the connection.
        openLogin();
        // Renaming the users table makes the user look-up fail after the connection has succeeded.
        // The table is renamed back right after the click so that later steps and tests find it.
        m_db->exec(QStringLiteral("ALTER TABLE velko_cst.usuarios RENAME TO usuarios_fora"));
        type(QStringLiteral("GERENTE"), QStringLiteral("custos"));
        QTest::mouseClick(field<QPushButton>("b_login"), Qt::LeftButton);
        m_db->exec(QStringLiteral("ALTER TABLE velko_cst.usuarios_fora RENAME TO usuarios"));
        QCOMPARE(m_shown.size(), 1);
        QVERIFY(buttonsEnabled());
        QCOMPARE(m_connects, 1);
        QCOMPARE(QApplication::focusWidget(), field<QLineEdit>("edSenha"));

        // The company changes to 5 before the retry. The retry must close the first connection
        // (one disconnect), open a second one, and give the session the new company.
        field<ui::TNumEdit>("edEmpresa")->setText(QStringLiteral("5"));
        QTest::mouseClick(field<QPushButton>("b_login"), Qt::LeftButton);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_login->result(), int(QDialog::Accepted));
        QCOMPARE(m_disconnects, 1); // the first connection was closed first
        QCOMPARE(m_connects, 2);
        QCOMPARE(session::GetEmpresaSessao(m_library->connection()), 5);
    }

    // A company from the file that is not a number from 1 to 99 is named when the window opens
    // and kept in its field; the login refuses it before connecting and puts the focus there.
    void invalidCompanyRefusedBeforeConnecting_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("warning");
        QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("deve ser o número da empresa, de 1 a 99, e não \"abc\"");
        QTest::newRow("too large") << QStringLiteral("123") << QStringLiteral("e não \"123\"");
        // For an empty company, the warning names the configuration key instead of quoting a
        // value.
        QTest::newRow("empty") << QString() << QStringLiteral("\"DEFAULT COMPANY\" do arquivo de configuração");
    }

    void invalidCompanyRefusedBeforeConnecting()
    {
        QFETCH(QString, company);
        QFETCH(QString, warning);
        openLogin(company);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].type, ui::MessageType::Warning);
        QVERIFY2(m_shown[0].text.contains(warning), qPrintable(m_shown[0].text));
        QCOMPARE(field<ui::TNumEdit>("edEmpresa")->text(), company);

        type(QStringLiteral("GERENTE"), QStringLiteral("custos"));
        auto* senha = field<QLineEdit>("edSenha");
        senha->setFocus();
        QTest::keyClick(senha, Qt::Key_Return);
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown[1].type, ui::MessageType::Error);
        // The refusal quotes the company exactly as it stands in the field. Zero connects shows it
        // came before any connection attempt.
        QCOMPARE(m_shown[1].text, QStringLiteral("Empresa inválida: \"%1\". Informe o número da empresa, de 1 a 99.").arg(company));
        QCOMPARE(m_connects, 0);
        QVERIFY(buttonsEnabled());
        QCOMPARE(QApplication::focusWidget(), field<ui::TNumEdit>("edEmpresa"));
    }

    void enterTwiceInPasswordLogsInOnce()
    {
        openLogin();
        type(QStringLiteral("GERENTE"), QStringLiteral("custos"));
        auto* senha = field<QLineEdit>("edSenha");
        senha->setFocus();
        QTest::keyClick(senha, Qt::Key_Return);
        // The second Enter comes after the first login has already been accepted; a single connect
        // shows it started nothing.
        QTest::keyClick(senha, Qt::Key_Return);
        QCOMPARE(m_login->result(), int(QDialog::Accepted));
        QCOMPARE(m_connects, 1);
        QCOMPARE(m_shown.size(), 0);
    }

    void enterMovesThroughTheFields()
    {
        // Company 0 is outside 1 to 99, so Enter in the company field keeps the focus there.
        openLogin(QStringLiteral("0"));
        auto* banco = field<QComboBox>("ComboBanco");
        auto* empresa = field<ui::TNumEdit>("edEmpresa");
        banco->setFocus();
        QTest::keyClick(banco, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), empresa);
        QTest::keyClick(empresa, Qt::Key_Return); // company 0 is outside 1 to 99
        QCOMPARE(QApplication::focusWidget(), empresa);
        QTest::keyClicks(empresa, QStringLiteral("345"));
        // After typing 345 the field holds 34, so the third digit was not taken.
        QCOMPARE(empresa->text(), QStringLiteral("34"));
        QTest::keyClick(empresa, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), field<QLineEdit>("edUsuario"));
        QTest::keyClicks(field<QLineEdit>("edUsuario"), QStringLiteral("gerente"));
        // The user field stores typed letters in upper case.
        QCOMPARE(field<QLineEdit>("edUsuario")->text(), QStringLiteral("GERENTE"));
        // Keypad Enter moves the focus like Return does, and Enter in these fields never starts a
        // connection.
        QTest::keyClick(field<QLineEdit>("edUsuario"), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), field<QLineEdit>("edSenha"));
        QCOMPARE(m_connects, 0);
    }
};

int main(int argc, char** argv)
{
    ui::ErrorDisplayApplication app(argc, argv);
    TestLogin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_login.moc"
