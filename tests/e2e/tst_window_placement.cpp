// Every window the main window opens, shown on a real X display under a window manager that
// frames it: the frame, title bar included, lies inside the screen's available area. Run through
// run_under_openbox.sh; offscreen there are no frames to look at.

#include "about.h"
#include "arena_dialogs.h"
#include "arena_status.h"
#include "chat_room.h"
#include "contact_list.h"
#include "diagnostics.h"
#include "diagnostics_form.h"
#include "failed_to_join_arena_form.h"
#include "form_fixture.h"
#include "invitations.h"
#include "login_form.h"
#include "private_messages.h"
#include "profiles.h"
#include "session.h"
#include "vector_navigation.h"
#include "wire_text.h"
#include "zol_orbital_mesh_form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <functional>

namespace {

using Opener = std::function<QWidget *(FormFixture &)>;

QWidget *shown(QWidget *window)
{
    window->show();
    return window;
}

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void putsEveryFrameOnTheScreen_data();
    void putsEveryFrameOnTheScreen();
};

void TestWindowPlacement::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display with a window manager (run through run_under_openbox.sh)");
}

void TestWindowPlacement::putsEveryFrameOnTheScreen_data()
{
    QTest::addColumn<Opener>("open");
    QTest::newRow("LoginForm") << Opener(
        [](FormFixture &f) { return shown(&f.rooms().session().loginForm()); });
    QTest::newRow("ContactListForm")
        << Opener([](FormFixture &f) { return shown(&f.rooms().contactList().contactListForm()); });
    QTest::newRow("AddContactForm")
        << Opener([](FormFixture &f) { return shown(&f.rooms().contactList().addContactForm()); });
    QTest::newRow("ZolOrbitalMeshForm")
        << Opener([](FormFixture &f) { return shown(&f.rooms().chatRoom().orbitalMeshForm()); });
    QTest::newRow("AboutForm") << Opener(
        [](FormFixture &f) { return shown(&f.rooms().aboutAndLinks().aboutForm()); });
    QTest::newRow("FailedToJoinArenaForm") << Opener([](FormFixture &f) -> QWidget * {
        f.receive("ZOL_CLIENT_VECTOR_DISALLOWED;Arena/PSP/Action;The supplied password was "
                  "rejected.;");
        return &f.rooms().navigation().failedToJoinForm();
    });
    QTest::newRow("SetMyArenaStatusForm")
        << Opener([](FormFixture &f) { return shown(&f.rooms().arenaStatus().statusForm()); });
    QTest::newRow("CreatePrivateArenaForm")
        << Opener([](FormFixture &f) { return shown(&f.rooms().arenaStatus().createForm()); });
    QTest::newRow("DiagnosticsForm")
        << Opener([](FormFixture &f) { return shown(&f.rooms().diagnostics().diagnosticsForm()); });
    QTest::newRow("UserInfoForm") << Opener([](FormFixture &f) -> QWidget * {
        f.rooms().profiles().OpenProfile(QStringLiteral("bob"), false);
        return &f.rooms().profiles().userInfoForm();
    });
    QTest::newRow("InviteForm") << Opener([](FormFixture &f) -> QWidget * {
        f.rooms().invitations().inviteRoom(QStringLiteral("bob"));
        return &f.rooms().invitations().inviteForm();
    });
    QTest::newRow("InviteFromForm") << Opener([](FormFixture &f) -> QWidget * {
        f.receive("ZOL_CLIENT_INVITE;bob;Arena/PSP/Action;bob;");
        return &f.rooms().invitations().inviteFromForm();
    });
    QTest::newRow("FindUserInfoForm")
        << Opener([](FormFixture &f) { return shown(&f.rooms().profiles().findUserForm()); });
    QTest::newRow("PrivateMessageForm") << Opener([](FormFixture &f) -> QWidget * {
        f.receive("ZOL_CLIENT_PM;bob;hello;");
        return f.rooms().privateMessages().openWindow(QStringLiteral("bob"));
    });
}

void TestWindowPlacement::putsEveryFrameOnTheScreen()
{
    QFETCH(Opener, open);

    FormFixture fixture;
    fixture.form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.form()));
    fixture.logIn();
    QWidget *window = open(fixture);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The frame is known once the window manager has put one around the window.
    QTRY_VERIFY_WITH_TIMEOUT(window->frameGeometry().top() < window->geometry().top(), 5000);
    DrainEventLoop();
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    QVERIFY2(available.contains(frame),
             qPrintable(QStringLiteral("the frame %1,%2 %3 x %4 is not inside %5,%6 %7 x %8")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(available.x())
                            .arg(available.y())
                            .arg(available.width())
                            .arg(available.height())));
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
