#include "contact_list.h"
#include "desktop_room.h"
#include "form_fixture.h"
#include "invitations.h"
#include "private_messages.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

class TestDesktopRoom : public QObject {
    Q_OBJECT

private slots:
    void tellsWhatArrivesWhileAwayFromIt();
    void leavesAConversationInFrontUntold();
    void showsTheSessionInTheTray();
    void quitsAsClosingTheWindowDoes();
};

void TestDesktopRoom::tellsWhatArrivesWhileAwayFromIt()
{
    FormFixture fixture;
    fixture.logIn(QStringLiteral("alice"));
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
    QCOMPARE(fixture.rooms().desktop().unread(), QStringList{QStringLiteral("bob")});
    QVERIFY(fixture.rooms().desktop().tray().state().toolTip().contains(
        QStringLiteral("Unread messages from bob")));
}

void TestDesktopRoom::leavesAConversationInFrontUntold()
{
    FormFixture fixture;
    fixture.logIn();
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
    FormFixture fixture;
    DesktopRoom &desktop = fixture.rooms().desktop();
    desktop.refresh();
    QCOMPARE(desktop.tray().state().toolTip(),
             QStringLiteral("TovrelUI\nNot attached to the engine"));
    fixture.logIn(QStringLiteral("alice"));
    fixture.receive("ZOL_CLIENT_VECTOR;Arena/PSP;0;");
    desktop.refresh();
    QCOMPARE(desktop.tray().state().toolTip(),
             QStringLiteral("TovrelUI\nLogged in as alice\nIn Arena/PSP"));
    QCOMPARE(desktop.tray().state().look(), TrayState::Look::Plain);
}

void TestDesktopRoom::quitsAsClosingTheWindowDoes()
{
    FormFixture fixture;
    fixture.form().show();
    fixture.logIn();
    QAction *quit = fixture.rooms().desktop().tray().menu()->actions().last();
    QCOMPARE(quit->text(), QStringLiteral("Quit"));
    quit->trigger();
    QCOMPARE(fixture.sent(), QByteArrayList{"ZOL_CLIENT_DETACH;"});
    QVERIFY(!fixture.form().isVisible());
}

QTEST_MAIN(TestDesktopRoom)
#include "tst_desktop_room.moc"
