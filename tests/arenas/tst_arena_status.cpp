/*
 * Tests for the arena status part, driven through its dialogs and through the engine's
 * ARENA_STATUS reports. StatusRoom plugs an ArenaStatus into a SubsystemFixture, whose sent()
 * returns the datagrams written out, and whose receive() feeds in an engine datagram. In the
 * create dialog, the players box index and the text fields become a CREATE_VECTOR datagram. In the
 * status dialog, each box index plus one is sent as status and players. An engine report either
 * moves the boxes to match, or, with the automatic box checked, is answered by re-sending the
 * choice when it differs.
 */
#include "arena_dialogs.h"
#include "arena_status.h"
#include "subsystem_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Holds one ArenaStatus wired to its own fixture and plugged in on construction, so every test
// starts with a fresh set of boxes and an empty sent list.
struct StatusRoom {
    StatusRoom() { fixture.plugIn(status); }

    TSetMyArenaStatusForm &dialog() { return status.statusForm(); }
    // The icon index set on the Status action, which the tests compare against the reported status
    // and the attached flag.
    int statusIcon() const { return int(fixture.actions.imageIndex(ActionId::Status)); }
    void choose(int mode, int players)
    {
        dialog().ModeComboBoxEx->setCurrentIndex(mode);
        dialog().PlayersComboBox->setCurrentIndex(players);
    }

    // Declared before status because status's initializer takes the addresses of its sender,
    // actions and guard; reordering would hand status pointers into an unbuilt fixture.
    SubsystemFixture fixture;
    ArenaStatus status{{
        .sender = &fixture.sender,
        .engine = &fixture,
        .actions = &fixture.actions,
        .guard = &fixture.guard,
    }};
};

} // namespace

class TestArenaStatus : public QObject {
    Q_OBJECT

private slots:
    void createsAnArena_data();
    void createsAnArena();
    void showsThePadlockWhileAPasswordIsTyped();
    void setsTheStatusChosen_data();
    void setsTheStatusChosen();
    void insistsOnTheChoiceInAutomaticMode_data();
    void insistsOnTheChoiceInAutomaticMode();
    void followsTheEngineOtherwise_data();
    void followsTheEngineOtherwise();
    void ignoresAFieldThatIsNoNumber_data();
    void ignoresAFieldThatIsNoNumber();
};

void TestArenaStatus::createsAnArena_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("sent");

    // Index 0 is the "Unlimited" entry and is sent as 0; an empty password still leaves its field,
    // giving the trailing ";;".
    QTest::newRow("unlimited, fun, open") << 0 << "fun"
                                          << "" << QByteArray("ZOL_CLIENT_CREATE_VECTOR;0;fun;;");
    QTest::newRow("32 people, utf-8, locked")
        << 32 << QStringLiteral("遊ぼう") << "hunt"
        << QByteArray("ZOL_CLIENT_CREATE_VECTOR;32;\xe9\x81\x8a\xe3\x81\xbc\xe3\x81\x86;hunt;");
    // A ';' typed in a field goes out as byte 0x02, so "a;b" and "p;w" each stay a single field.
    QTest::newRow("nothing checked, one field each")
        << 4 << "a;b"
        << "p;w"
        << QByteArray("ZOL_CLIENT_CREATE_VECTOR;4;a\x02"
                      "b;p\x02w;");
}

void TestArenaStatus::createsAnArena()
{
    QFETCH(int, players);
    QFETCH(QString, description);
    QFETCH(QString, password);
    QFETCH(QByteArray, sent);

    StatusRoom room;
    TCreatePrivateArenaForm &dialog = room.status.createForm();
    // Thirty-three entries: "Unlimited" at index 0, then one per count up to "32 people" at 32, so
    // the index is the count sent.
    QCOMPARE(dialog.MaximumPlayersComboBox->count(), 33);
    QCOMPARE(dialog.MaximumPlayersComboBox->currentText(), QStringLiteral("Unlimited"));
    QCOMPARE(dialog.MaximumPlayersComboBox->itemText(32), QStringLiteral("32 people"));
    room.fixture.actions.execute(ActionId::CreatePrivateArena);
    QVERIFY(dialog.isVisible());

    dialog.MaximumPlayersComboBox->setCurrentIndex(players);
    dialog.DescriptionEdit->setText(description);
    dialog.PasswordEdit->setText(password);
    dialog.createButton->click();
    QCOMPARE(room.fixture.sent(), QByteArrayList{sent});
    QVERIFY(!dialog.isVisible());
    // Its contents stay for the next time.
    QCOMPARE(dialog.DescriptionEdit->text(), description);
}

void TestArenaStatus::showsThePadlockWhileAPasswordIsTyped()
{
    StatusRoom room;
    TCreatePrivateArenaForm &dialog = room.status.createForm();
    const QImage open = dialog.IconImage->pixmap().toImage();
    QCOMPARE(dialog.shownIcon(), TCreatePrivateArenaForm::Icon::Open);
    // One typed character switches to the padlock; erasing it brings back the exact open image
    // captured earlier.
    QTest::keyClick(dialog.PasswordEdit, Qt::Key_X);
    QCOMPARE(dialog.shownIcon(), TCreatePrivateArenaForm::Icon::Locked);
    QVERIFY(dialog.IconImage->pixmap().toImage() != open);
    QTest::keyClick(dialog.PasswordEdit, Qt::Key_Backspace);
    QCOMPARE(dialog.shownIcon(), TCreatePrivateArenaForm::Icon::Open);
    QCOMPARE(dialog.IconImage->pixmap().toImage(), open);
}

void TestArenaStatus::setsTheStatusChosen_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("players");
    QTest::addColumn<QByteArray>("sent");

    // Each index is sent plus one: index -1 (nothing chosen) gives 0;0, and hosting at 1 with "4
    // people" at 3 gives 2;4.
    QTest::newRow("nothing chosen") << -1 << -1 << QByteArray("ZOL_CLIENT_ARENA_STATUS;0;0;");
    QTest::newRow("hosting, 4 people") << 1 << 3 << QByteArray("ZOL_CLIENT_ARENA_STATUS;2;4;");
    QTest::newRow("dedicated, just me") << 2 << 0 << QByteArray("ZOL_CLIENT_ARENA_STATUS;3;1;");
}

void TestArenaStatus::setsTheStatusChosen()
{
    QFETCH(int, mode);
    QFETCH(int, players);
    QFETCH(QByteArray, sent);

    StatusRoom room;
    QCOMPARE(room.dialog().PlayersComboBox->currentIndex(), -1);
    QCOMPARE(room.dialog().ModeComboBoxEx->currentIndex(), -1);
    QVERIFY(!room.dialog().AutoCheckBox->isChecked());
    room.fixture.actions.execute(ActionId::SetMyArenaStatus);
    room.choose(mode, players);
    room.dialog().setStatusButton->click();
    QCOMPARE(room.fixture.sent(), QByteArrayList{sent});
    QVERIFY(!room.dialog().isVisible());
}

void TestArenaStatus::insistsOnTheChoiceInAutomaticMode_data()
{
    QTest::addColumn<QByteArray>("reported");
    QTest::addColumn<QByteArrayList>("sent");
    QTest::addColumn<int>("icon");

    // The choice below is mode 1 and players 3, sent as 2;4. A matching report sends nothing, and
    // either field differing sends 2;4 again. The icon follows the reported status: 11 for 2, 9
    // for 1.
    QTest::newRow("2;4 agrees") << QByteArray("2;4;") << QByteArrayList{} << 11;
    QTest::newRow("1;4 differs in status")
        << QByteArray("1;4;") << QByteArrayList{"ZOL_CLIENT_ARENA_STATUS;2;4;"} << 9;
    QTest::newRow("2;3 differs in players")
        << QByteArray("2;3;") << QByteArrayList{"ZOL_CLIENT_ARENA_STATUS;2;4;"} << 11;
}

void TestArenaStatus::insistsOnTheChoiceInAutomaticMode()
{
    QFETCH(QByteArray, reported);
    QFETCH(QByteArrayList, sent);
    QFETCH(int, icon);

    StatusRoom room;
    room.choose(1, 3); // "Yes, I'm hosting now.", "4 people"
    room.dialog().AutoCheckBox->setChecked(true);
    room.fixture.receive("ZOL_CLIENT_ARENA_STATUS;" + reported);
    QCOMPARE(room.fixture.sent(), sent);
    // In automatic mode the report never moves the box away from the user's choice.
    QCOMPARE(room.dialog().ModeComboBoxEx->currentIndex(), 1);
    QCOMPARE(room.statusIcon(), icon);
}

void TestArenaStatus::followsTheEngineOtherwise_data()
{
    QTest::addColumn<QByteArray>("reported");
    QTest::addColumn<bool>("attached");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("indicator");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("dialogBuiltFirst");

    // The dialog is built when it is first needed: a report that came before shows in it too.
    for (const bool built : {true, false}) {
        const char *when = built ? "" : ", dialog built after";
        // Report 3;2 puts the boxes at 2 and 1, sets indicator 3 and shows icon 12 when attached
        // or 16 when detached.
        QTest::addRow("3;2 attached%s", when)
            << QByteArray("3;2;") << true << 2 << 1 << 3 << 12 << built;
        QTest::addRow("3;2 detached%s", when)
            << QByteArray("3;2;") << false << 2 << 1 << 3 << 16 << built;
        QTest::addRow("status 1%s", when)
            << QByteArray("1;1;") << true << 0 << 0 << 0 << 9 << built;
        // Status 9 has no box entry, so both boxes end up empty at -1 and the indicator stays 0.
        QTest::addRow("outside the boxes%s", when)
            << QByteArray("9;0;") << true << -1 << -1 << 0 << 9 << built;
        // "02" is parsed as 2, placing the mode box at 1; players 8 lands at index 7.
        QTest::addRow("02 is a number, not the text 2%s", when)
            << QByteArray("02;8;") << true << 1 << 7 << 0 << 9 << built;
        // Subtracting one from the lowest int must not wrap round into a valid index: the mode box
        // stays at -1 while players 1 lands at 0.
        QTest::addRow("the lowest number%s", when)
            << QByteArray("-2147483648;1;") << true << -1 << 0 << 0 << 9 << built;
    }
}

void TestArenaStatus::followsTheEngineOtherwise()
{
    QFETCH(QByteArray, reported);
    QFETCH(bool, attached);
    QFETCH(int, mode);
    QFETCH(int, players);
    QFETCH(int, indicator);
    QFETCH(int, icon);
    QFETCH(bool, dialogBuiltFirst);

    StatusRoom room;
    // Calling dialog() builds it; otherwise it is first built by the checks below, after the
    // report has arrived.
    if (dialogBuiltFirst)
        room.dialog();
    room.fixture.engineAttached = attached;
    room.fixture.receive("ZOL_CLIENT_ARENA_STATUS;" + reported);
    QCOMPARE(room.fixture.sent(), QByteArrayList{});
    QCOMPARE(room.dialog().ModeComboBoxEx->currentIndex(), mode);
    QCOMPARE(room.dialog().PlayersComboBox->currentIndex(), players);
    QCOMPARE(room.status.ArenaStatusIndicator(), indicator);
    QCOMPARE(room.statusIcon(), icon);
}

void TestArenaStatus::ignoresAFieldThatIsNoNumber_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QByteArray>("reported");

    // Each row has exactly one field that is not a number; the report is dropped whole, even when
    // the other field would parse.
    QTest::newRow("status, automatic") << true << QByteArray("x;4;");
    QTest::newRow("players, automatic") << true << QByteArray("2;;");
    QTest::newRow("status, manual") << false << QByteArray("3;four;");
}

void TestArenaStatus::ignoresAFieldThatIsNoNumber()
{
    QFETCH(bool, automatic);
    QFETCH(QByteArray, reported);

    StatusRoom room;
    room.choose(0, 0);
    // With the automatic box unchecked, this report sets indicator 3 and moves the boxes to 2 and
    // 4. The next line puts them back at 0.
    room.fixture.receive("ZOL_CLIENT_ARENA_STATUS;3;5;"); // indicator 3
    room.choose(0, 0);
    room.dialog().AutoCheckBox->setChecked(automatic);
    // Called only to empty the sent list, so the comparison below sees just the reaction to the
    // bad report.
    room.fixture.sent();

    room.fixture.receive("ZOL_CLIENT_ARENA_STATUS;" + reported);
    QCOMPARE(room.fixture.sent(), QByteArrayList{});
    QCOMPARE(room.dialog().ModeComboBoxEx->currentIndex(), 0);
    QCOMPARE(room.dialog().PlayersComboBox->currentIndex(), 0);
    // The indicator keeps the 3 from the earlier good report.
    QCOMPARE(room.status.ArenaStatusIndicator(), 3);
}

QTEST_MAIN(TestArenaStatus)
#include "tst_arena_status.moc"
