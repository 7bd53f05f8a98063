// The shared window pieces: base windows, the wait overlay, message boxes, the save dialog and
// the application-wide error display.

#include "session/DatabaseError.h"
#include "ui/ErrorDisplay.h"
#include "ui/ErrorDisplayApplication.h"
#include "ui/MessageBox.h"
#include "data/SaveDialog.h"
#include "ui/SaveFileDialog.h"
#include "ui/SearchComponent.h"
#include "ui/TCF_Single_Form7.h"
#include "ui/TF_Wait.h"
#include "ui/WaitOverlay.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>

using namespace custos::ui;

namespace {

// One call caught by the message hook: its kind, its buttons and its text.
struct Shown
{
    MessageType type;
    MessageButtons buttons;
    QString text;
};

// A search component that only counts the calls the window makes on it, so a test sees which
// function key reached it.
class CountingSearch : public SearchComponent
{
public:
    using SearchComponent::SearchComponent;
    void search() override { ++searches; }
    void clearFilter() override { ++clears; }
    int searches = 0;
    int clears = 0;
};

// A window whose operation fails the way a refused statement does.
class FailingWindow : public QWidget
{
public:
    // Counts its runs, then throws the error that a refused statement raises: the server's
    // message, its SQLSTATE and the summary derived from that code.
    void operation()
    {
        ++runs;
        throw custos::session::DatabaseError(QStringLiteral("permission denied for table abate_preco"),
                                             QStringLiteral("42501"),
                                             custos::session::DatabaseError::summaryOf(QStringLiteral("42501")));
    }
    int runs = 0;
};

// Runs step on the modal window of that class once it is up (inside its own event loop).
template <typename Window> void whenModalShows(std::function<void(Window*)> step)
{
    // A modal dialog runs its own event loop, so step is queued before the dialog opens and fires
    // inside that loop. Until the active modal widget is a visible Window, the check queues itself
    // again.
    QTimer::singleShot(0, qApp, [step] {
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget()); window && window->isVisible())
            step(window);
        else
            whenModalShows<Window>(step);
    });
}

// Tests send keys to the active window, so each test waits until its window is active and fails
// the check when it never becomes active.
bool showAndActivate(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

class TestSharedWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Return in the first edit moves the focus to the second without emitting returnPressed.
    // Keypad Enter in the last edit moves the focus out of it and leaves the window open.
    void enterMovesFocusLikeTab()
    {
        TCF_Single_Form7 window;
        auto* first = new QLineEdit(window.body());
        auto* second = new QLineEdit(window.body());
        auto* layout = new QVBoxLayout(window.body());
        layout->addWidget(first);
        layout->addWidget(second);
        QVERIFY(showAndActivate(window));
        first->setFocus();
        int returns = 0;
        connect(first, &QLineEdit::returnPressed, this, [&] { ++returns; });
        QTest::keyClick(first, Qt::Key_Return);
        QVERIFY(second->hasFocus());
        QCOMPARE(returns, 0);
        QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!second->hasFocus());
        QVERIFY(window.isVisible());
    }

    // The Localizar and LimparFiltro actions are hidden on a window with no search component, and
    // Localizar is shown once a search component is a child. F9 reaches search, and each F10
    // reaches clearFilter.
    void searchItemsFollowTheSearchComponent()
    {
        TCF_Single_Form7 plain;
        QVERIFY(showAndActivate(plain));
        QVERIFY(!plain.findChild<QAction*>(QStringLiteral("Localizar"))->isVisible());
        QVERIFY(!plain.findChild<QAction*>(QStringLiteral("LimparFiltro"))->isVisible());

        TCF_Single_Form7 searching;
        auto* search = new CountingSearch(&searching);
        QVERIFY(showAndActivate(searching));
        QVERIFY(searching.findChild<QAction*>(QStringLiteral("Localizar"))->isVisible());
        QTest::keyClick(&searching, Qt::Key_F9);
        QTest::keyClick(&searching, Qt::Key_F10);
        QTest::keyClick(&searching, Qt::Key_F10);
        QCOMPARE(search->searches, 1);
        QCOMPARE(search->clears, 2);
    }

    // The Sair button has a fixed size of 70 by 26 and hides the window. Ctrl+F4 hides it too,
    // checked on the same window shown again.
    void sairCloses()
    {
        TCF_Single_Form7 window;
        QVERIFY(showAndActivate(window));
        auto* sair = window.findChild<QToolButton*>(QStringLiteral("B_Sair"));
        QCOMPARE(sair->text(), QStringLiteral("&Sair"));
        QCOMPARE(sair->size(), QSize(70, 26));
        QTest::mouseClick(sair, Qt::LeftButton);
        QVERIFY(!window.isVisible());

        QVERIFY(showAndActivate(window));
        QTest::keyClick(&window, Qt::Key_F4, Qt::ControlModifier);
        QVERIFY(!window.isVisible());
    }

    // The overlay covers the owner's frame except its top 20 pixels: a frame 800 wide and 630 high
    // gives an overlay 800 by 610 that starts 20 pixels below the frame's top.
    void waitOverlayOneAtATime()
    {
        QWidget owner;
        owner.setGeometry(100, 50, 800, 600);
        owner.show();
        const QRect frame = owner.frameGeometry();
        {
            WaitOverlay outer(&owner);
            auto overlays = owner.findChildren<TF_Wait*>();
            QCOMPARE(overlays.size(), 1);
            QVERIFY(overlays[0]->isVisible());
            QCOMPARE(overlays[0]->geometry(),
                     QRect(frame.left(), frame.top() + 20, frame.width(), frame.height() - 20));
            QCOMPARE(overlays[0]->findChild<QLabel*>()->text(), QStringLiteral("Aguarde..."));
            {
                // A nested overlay on the same owner adds no second TF_Wait, and its end does not
                // remove the outer one.
                WaitOverlay nested(&owner);
                QCOMPARE(owner.findChildren<TF_Wait*>().size(), 1);
            }
            QCOMPARE(owner.findChildren<TF_Wait*>().size(), 1);
            QVERIFY(WaitOverlay::isShowing(&owner));
        }
        QCOMPARE(owner.findChildren<TF_Wait*>().size(), 0);

        // An exception that leaves the scope still destroys the overlay, so nothing stays shown
        // over the owner.
        try {
            WaitOverlay failing(&owner);
            throw std::runtime_error("work failed");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!WaitOverlay::isShowing(&owner));
    }

    void messageBoxShowsCarriageReturnAsLineBreak()
    {
        QString text;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Queued before showMessage opens its modal box, this runs inside the box's event loop,
        // records what is shown and answers No.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            box->button(QMessageBox::No)->click();
        });
        const MessageResult answer = showMessage(MessageType::Confirmation, MessageButtons::YesNo,
                                                 QStringLiteral("Dias abertos:\r01/03/2024\rmais..."));
        QCOMPARE(answer, MessageResult::No);
        // Each carriage return in the text becomes a line break in the box.
        QCOMPARE(text, QStringLiteral("Dias abertos:\n01/03/2024\nmais..."));
        QCOMPARE(title, QStringLiteral("Varnelle CUSTOS"));
        QCOMPARE(icon, QMessageBox::Question);
    }

    // The program runs in the users' locale, yet what a C function writes for a file or another
    // program has a decimal point.
    void cLibraryWritesNumbersWithAPoint()
    {
        // The system locale uses the comma, yet snprintf's %.2f writes 4450.7 as "4450.70".
        QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", 4450.7);
        QCOMPARE(QByteArray(text), QByteArray("4450.70"));
    }

    // Qt's own texts are Portuguese: the buttons of each kind of box and "Show Details...".
    void messageBoxButtonsArePortuguese_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("yes and no") << int(MessageButtons::YesNo) << QString() << QStringList{"&Sim", "&Não"};
        QTest::newRow("ok and cancel") << int(MessageButtons::OkCancel) << QString() << QStringList{"OK", "Cancelar"};
        QTest::newRow("ok with details")
            << int(MessageButtons::Ok) << QStringLiteral("relation x does not exist") << QStringList{"OK", "Mostrar detalhes..."};
    }

    // Escape closes each box. Both lists are sorted, so only which texts appear is compared, not
    // their order.
    void messageBoxButtonsArePortuguese()
    {
        QFETCH(int, buttons);
        QFETCH(QString, detail);
        QFETCH(QStringList, texts);
        QStringList shown;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            const auto boxButtons = box->findChild<QDialogButtonBox*>()->buttons();
            for (QAbstractButton* b : boxButtons)
                shown << b->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        showMessage(MessageType::Warning, MessageButtons(buttons), QStringLiteral("Texto"), detail);
        shown.sort();
        texts.sort();
        QCOMPARE(shown, texts);
    }

    // The save dialog speaks Portuguese and opens in the user's documents folder, later in the
    // folder of the last file chosen; never in the folder the program was started from.
    void saveDialogOpensInTheUsersFolders()
    {
        // HOME and XDG_CONFIG_HOME point into a scratch folder, so the documents folder and any
        // remembered folder belong to the test.
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Documents")));
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Planilhas")));
        const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
        custos::data::TSaveDialog dialog(QStringLiteral("Salvar em..."), QStringLiteral("Arquivo do MS Excel|*.xlsx"), nullptr);
        dialog.setDefaultExtension(QStringLiteral("xlsx"));
        dialog.setFileName(QStringLiteral("Resultado do Abate"));

        // The user reads the dialog and saves in another folder; the second time, cancels.
        QStringList openedIn, texts;
        // typed is copied into the queued step because answer's parameter is gone by the time the
        // dialog opens. The lists are captured by reference and live through the whole test.
        const auto answer = [&](const QString& typed) {
            whenModalShows<QFileDialog>([&, typed](QFileDialog* files) {
                openedIn << files->directory().absolutePath();
                texts = QStringList{files->windowTitle(), files->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(),
                                    files->findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text()};
                for (QAbstractButton* b : files->findChild<QDialogButtonBox*>()->buttons())
                    texts << b->text();
                auto* buttons = files->findChild<QDialogButtonBox*>();
                if (typed.isEmpty()) {
                    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
                    return;
                }
                // The user picks the file in another folder and presses Enter.
                files->selectFile(typed);
                QTest::keyClick(files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
            });
        };
        // The first answer names a file without extension in Planilhas. The result gains .xlsx
        // from the default extension, and the second opening starts in Planilhas.
        answer(home.filePath(QStringLiteral("Planilhas/abate")));
        const QString chosen = executeSaveDialog(dialog);
        answer(QString());
        const QString cancelled = executeSaveDialog(dialog);
        // The environment is put back before the checks, since a failing QCOMPARE returns from the
        // test at once.
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);

        QCOMPARE(chosen, home.filePath(QStringLiteral("Planilhas/abate.xlsx")));
        QVERIFY(cancelled.isEmpty());
        QCOMPARE(openedIn, (QStringList{home.filePath(QStringLiteral("Documents")), home.filePath(QStringLiteral("Planilhas"))}));
        QCOMPARE(texts, (QStringList{"Salvar em...", "Procurar em:", "&Nome do arquivo:", "&Salvar", "Cancelar"}));
    }

    // Operations catch their errors where they start, whatever started them; the display shows
    // the Portuguese sentence over the server's message, and the program goes on.
    void operationErrorsReachTheDisplay_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("click") << QStringLiteral("click");
        QTest::newRow("timer") << QStringLiteral("timer");
        QTest::newRow("key") << QStringLiteral("key");
    }
    void operationErrorsReachTheDisplay()
    {
        QFETCH(QString, entry);
        QList<Shown> shown;
        // The hook takes the place of the message box: it records each call and answers Ok, so no
        // modal window waits for a user.
        ScopedMessageHook hook([&](MessageType type, MessageButtons buttons, const QString& text) {
            shown.append({type, buttons, text});
            return MessageResult::Ok;
        });
        FailingWindow window;
        auto* button = new QPushButton(QStringLiteral("falha"), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        // The button's click, the F5 action and a zero-delay timer each run operation through
        // guardedSlot, and the data row picks which of them is used.
        connect(button, &QPushButton::clicked, &window, guardedSlot(&window, &FailingWindow::operation));
        auto* shortcut = new QAction(&window);
        shortcut->setShortcut(QKeySequence(Qt::Key_F5));
        window.addAction(shortcut);
        connect(shortcut, &QAction::triggered, &window, guardedSlot(&window, &FailingWindow::operation));
        QVERIFY(showAndActivate(window));

        // Two runs show that after a caught error the same entry still works and the window stays
        // open.
        for (int run = 1; run <= 2; ++run) {
            if (entry == QLatin1String("click"))
                QTest::mouseClick(button, Qt::LeftButton);
            else if (entry == QLatin1String("key"))
                QTest::keyClick(&window, Qt::Key_F5);
            else
                QTimer::singleShot(0, &window, guardedSlot(&window, &FailingWindow::operation));
            // QTRY_COMPARE spins the event loop, which the timer entry needs before its operation
            // runs.
            QTRY_COMPARE(shown.size(), run);
            QCOMPARE(window.runs, run);
            QCOMPARE(shown.last().type, MessageType::Error);
            // The Portuguese summary comes first, then a carriage return, then the server's own
            // message.
            QCOMPARE(shown.last().text, QStringLiteral("Permissão negada para esta operação.\r"
                                                       "permission denied for table abate_preco"));
            QVERIFY(window.isVisible());
        }
    }

    void errorDisplayShowsHandlerErrors()
    {
        QList<Shown> shown;
        ScopedMessageHook hook([&](MessageType type, MessageButtons buttons, const QString& text) {
            shown.append({type, buttons, text});
            return MessageResult::Ok;
        });
        QWidget window;
        auto* failing = new QPushButton(QStringLiteral("falha"), &window);
        auto* working = new QPushButton(QStringLiteral("funciona"), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(failing);
        layout->addWidget(working);
        int clicks = 0;
        // This slot is not wrapped by guardedSlot, yet its exception is expected to reach the hook
        // all the same, with an Ok button and only the server's text.
        connect(failing, &QPushButton::clicked, this, [&] {
            throw custos::session::DatabaseError(QStringLiteral("ORA-00942: a tabela não existe"),
                                                 QStringLiteral("42P01"));
        });
        connect(working, &QPushButton::clicked, this, [&] { ++clicks; });
        QVERIFY(showAndActivate(window));

        QTest::mouseClick(failing, Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].type, MessageType::Error);
        QCOMPARE(shown[0].buttons, MessageButtons::Ok);
        QCOMPARE(shown[0].text, QStringLiteral("ORA-00942: a tabela não existe"));

        QTest::mouseClick(working, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        // After the failed click, the other button still works and the failing one is not left
        // held down; a second click on it shows a second message.
        QVERIFY(!failing->isDown());
        QTest::mouseClick(failing, Qt::LeftButton);
        QCOMPARE(shown.size(), 2);
        QVERIFY(window.isVisible());
    }
};

// A hand-written main replaces QTEST_MAIN so that the application object is an
// ErrorDisplayApplication, which the test of errors thrown from unwrapped slots depends on.
int main(int argc, char** argv)
{
    ErrorDisplayApplication app(argc, argv);
    TestSharedWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shared_windows.moc"
