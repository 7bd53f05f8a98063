// What is remembered for a user reads back as it was last written, whatever it held before: a
// value the store already holds is not written again, and that must never keep an old value in
// place of a new one (an empty list after a full one, false after true, a text emptied).

#include "ui/UserSettings.h"

#include <QRect>
#include <QTest>

using custos::ui::UserSettings;

class TestUserSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        UserSettings::setUser(QStringLiteral("ANALISTA"));
        UserSettings().remove(QStringLiteral("teste"));
    }

    void lastValueWrittenIsRead_data()
    {
        QTest::addColumn<QVariantList>("written");
        const QStringList columns{QStringLiteral("PRECO|60|Receita"), QStringLiteral("PESO|80|")};
        QTest::newRow("list emptied and filled again")
            << QVariantList{columns, QStringList(), QStringList(), columns};
        QTest::newRow("list of one empty text after an empty list")
            << QVariantList{QStringList(), QStringList{QString()}};
        QTest::newRow("flag switched off and on") << QVariantList{true, false, false, true};
        QTest::newRow("place moved and moved back")
            << QVariantList{QRect(10, 20, 300, 200), QRect(11, 20, 300, 200), QRect(10, 20, 300, 200)};
        QTest::newRow("text emptied") << QVariantList{QStringLiteral("0,25"), QString()};
    }

    void lastValueWrittenIsRead()
    {
        QFETCH(QVariantList, written);
        const QString key = QStringLiteral("teste/valor");
        for (const QVariant& value : written) {
            UserSettings().setValue(key, value);
            QVariant read = UserSettings().value(key);
            if (!read.isValid()) // an empty list reads back as no value
                read = QVariant(value.metaType());
            QVERIFY(read.convert(value.metaType()));
            QCOMPARE(read, value);
        }
    }

    // Each user keeps their own value: the same value held by another user is no reason to skip
    // writing it for this one.
    void sameValueOfAnotherUserIsWritten()
    {
        UserSettings::setUser(QStringLiteral("GERENTE"));
        UserSettings().setValue(QStringLiteral("teste/valor"), true);
        UserSettings::setUser(QStringLiteral("ANALISTA"));
        QVERIFY(!UserSettings().value(QStringLiteral("teste/valor")).isValid());
        UserSettings().setValue(QStringLiteral("teste/valor"), true);
        QCOMPARE(UserSettings().value(QStringLiteral("teste/valor")).toBool(), true);
        UserSettings::setUser(QStringLiteral("GERENTE"));
        UserSettings().remove(QStringLiteral("teste"));
    }
};

QTEST_GUILESS_MAIN(TestUserSettings)
#include "tst_user_settings.moc"
