/*
 * Checks how DesktopRoom, reached through the fixture's rooms, turns lines from the engine into
 * desktop notices, unread marks, a tray tooltip and a tray menu. Each test builds a FormFixture in
 * a given locale and usually logs in. It then feeds protocol lines through receive and reads what
 * came out: the notices the fixture recorded, the tray state after refresh, or the lines the
 * fixture sent.
 */
#include "contact_list.h"
#include "desktop_room.h"
#include "form_fixture.h"
#include "invitations.h"
#include "private_messages.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

namespace {
// The notifications and the tray speak the interface's language; most tests read the English.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
} // namespace

class TestDesktopRoom : public QObject {
    Q_OBJECT

private slots:
    void tellsWhatArrivesWhileAwayFromIt();
    void leavesAConversationInFrontUntold();
    void showsTheSessionInTheTray();
    void quitsAsClosingTheWindowDoes();
    void speaksTheInterfacesLanguage_data();
    void speaksTheInterfacesLanguage();
};

void TestDesktopRoom::tellsWhatArrivesWhileAwayFromIt()
{
    // English is passed so the expected texts below match.
    FormFixture fixture(std::nullopt, kEnglish);
    fixture.logIn(QStringLiteral("alice"));
    // A short fill pause lets the contact list finish quickly; the wait on filling() comes before
    // amy's online line so that line is news and not part of the fill.
    fixture.rooms().contactList().setFillPause(std::chrono::milliseconds(10));
    fixture.receive("ZOL_CLIENT_ADD_CONTACT;amy;");
    QTRY_VERIFY(!fixture.rooms().contactList().filling());  // amy comes online later
    fixture.rooms().contactList().contactListForm().hide(); // the offscreen platform activated it
    fixture.receive("ZOL_CLIENT_PM;bob;hi there;");
    fixture.receive("ZOL_CLIENT_INVITE;kenji;Arena/PSP;come;");
    fixture.receive("ZOL_CLIENT_CONTACT_ONLINE;amy;");
    QStringList told;
    for (const auto &shown : std::as_const(fixture.notifications.notices))
        told << shown.notice.summary + u'|' + shown.notice.body + u'|' + shown.notice.category;
    QCOMPARE(told, (QStringList{"Private message from bob|hi there|im.received",
                                "kenji invites you|Arena/PSP\ncome|im.received",
                                "amy is online||presence.online"}));
    // The PM is unread until its window is in front.
    fixture.rooms().desktop().refresh();
    // The unread list and the tooltip are read only after refresh.
    QCOMPARE(fixture.rooms().desktop().unread(), QStringList{QStringLiteral("bob")});
    QVERIFY(fixture.rooms().desktop().tray().state().toolTip().contains(
        QStringLiteral("Unread messages from bob")));
}

void TestDesktopRoom::leavesAConversationInFrontUntold()
{
    FormFixture fixture(std::nullopt, kEnglish);
    fixture.logIn();
    // With bob's conversation open and active, his message must produce neither a notice nor an
    // unread mark.
    TPrivateMessageForm *window =
        fixture.rooms().privateMessages().openWindow(QStringLiteral("bob"));
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    fixture.receive("ZOL_CLIENT_PM;bob;hi;");
    QCOMPARE(fixture.notifications.notices.size(), 0);
    QCOMPARE(fixture.rooms().desktop().unread(), QStringList{});
}

void TestDesktopRoom::showsTheSessionInTheTray()
{
    FormFixture fixture(std::nullopt, kEnglish);
    DesktopRoom &desktop = fixture.rooms().desktop();
    desktop.refresh();
    // Before login the tooltip has two lines: the program name and the detached state.
    QCOMPARE(desktop.tray().state().toolTip(),
             QStringLiteral("TovrelUI\nNot attached to the engine"));
    fixture.logIn(QStringLiteral("alice"));
    fixture.receive("ZOL_CLIENT_VECTOR;Arena/PSP;0;");
    desktop.refresh();
    QCOMPARE(desktop.tray().state().toolTip(),
             QStringLiteral("TovrelUI\nLogged in as alice\nIn Arena/PSP"));
    // Nothing unread after login keeps the tray in its plain look.
    QCOMPARE(desktop.tray().state().look(), TrayState::Look::Plain);
}

void TestDesktopRoom::quitsAsClosingTheWindowDoes()
{
    FormFixture fixture(std::nullopt, kEnglish);
    fixture.form().show();
    fixture.logIn();
    // Quit is taken as the last menu entry, after the separator.
    QAction *quit = fixture.rooms().desktop().tray().menu()->actions().last();
    QCOMPARE(quit->text(), QStringLiteral("Quit"));
    quit->trigger();
    // Quitting sends only the detach line and hides the main form, as closing the window does.
    QCOMPARE(fixture.sent(), QByteArrayList{"ZOL_CLIENT_DETACH;"});
    QVERIFY(!fixture.form().isVisible());
}

void TestDesktopRoom::speaksTheInterfacesLanguage_data()
{
    QTest::addColumn<QLocale>("language");
    QTest::addColumn<QStringList>("summaries");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QStringList>("menu");

    // The tooltip has one line each for the program, the login, the room and the unread senders.
    QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan)
                              << QStringList{"bob さんからのプライベートメッセージ",
                                             "kenji さんから招待状が届きました"}
                              << "TovrelUI\nalice としてログイン中\nGeneral Chat "
                                 "にいます\n未読メッセージ: bob"
                              << QStringList{"TovrelUI の表示/非表示",
                                             "コンタクトリスト",
                                             "bob さんの PrivateMessage",
                                             "アリーナステータスの設定",
                                             "-",
                                             "終了"};
    QTest::newRow("English") << kEnglish
                             << QStringList{"Private message from bob", "kenji invites you"}
                             << "TovrelUI\nLogged in as alice\nIn General Chat\nUnread "
                                "messages from bob"
                             << QStringList{"Show or Hide TovrelUI",
                                            "Contact List",
                                            "PrivateMessage from bob",
                                            "Set my Arena status",
                                            "-",
                                            "Quit"};
}

void TestDesktopRoom::speaksTheInterfacesLanguage()
{
    QFETCH(QLocale, language);
    QFETCH(QStringList, summaries);
    QFETCH(QString, toolTip);
    QFETCH(QStringList, menu);

    // The fixture takes the row's locale, so notices, tooltip and menu are built in that language.
    FormFixture fixture(std::nullopt, language);
    fixture.logIn(QStringLiteral("alice"));
    fixture.receive("ZOL_CLIENT_PM;bob;hi;");
    fixture.receive("ZOL_CLIENT_INVITE;kenji;Arena/PSP;come;");
    QStringList told;
    for (const auto &shown : std::as_const(fixture.notifications.notices))
        told << shown.notice.summary;
    QCOMPARE(told, summaries);
    DesktopRoom &desktop = fixture.rooms().desktop();
    desktop.refresh();
    QCOMPARE(desktop.tray().state().toolTip(), toolTip);
    QCOMPARE(desktop.tray().menuEntries(), menu);
}

QTEST_MAIN(TestDesktopRoom)
#include "tst_desktop_room.moc"
