/*
 * Drives the program's windows through Qt Test with synthetic keys and checks where activation and
 * keyboard focus end up. Each slot ending in _data fills rows that the slot of the same name reads
 * back with QFETCH, one run per row. Most cases build a FormFixture, log in, make a window active,
 * feed engine datagrams through fixture.receive and compare fixture.sent() with the expected
 * datagrams. A discarded call to sent() before the step under test clears what earlier steps sent,
 * so the final comparison holds only that step's output. Other cases check the show-or-wait
 * decision for unasked windows, the login form's first focus and the focus outline drawn on panes.
 */
#include "action_table.h"
#include "contact_list.h"
#include "focus_outline.h"
#include "form_fixture.h"
#include "invitations.h"
#include "login_form.h"
#include "private_messages.h"
#include "recorders.h"
#include "secondary_window.h"
#include "session.h"
#include "unasked_showing.h"
#include "vector_navigation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

// The keyboard stays where the user types, and every part of the program answers it.
class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void decidesWhenAnUnaskedWindowShows_data();
    void decidesWhenAnUnaskedWindowShows();
    void unaskedWindowsTakeNoKeyboard_data();
    void unaskedWindowsTakeNoKeyboard();
    void walksWithTheKeyboardAlone_data();
    void walksWithTheKeyboardAlone();
    void invitationsGoOnEnterOnceBroughtUp();
    void loginStartsAtTheFirstEmptyBox_data();
    void loginStartsAtTheFirstEmptyBox();
    void showsWhereTheKeysGo_data();
    void showsWhereTheKeysGo();
};

namespace {

// Shows the window, asks Qt to activate it and fails the running test if activation does not
// arrive in time; a failing QVERIFY here returns from this helper, not from its caller.
void makeActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Returns the application's active window, read afresh on each call so QTRY_COMPARE can poll it
// while activation settles.
QWidget *activeOf(FormFixture &fixture)
{
    Q_UNUSED(fixture);
    return QApplication::activeWindow();
}

} // namespace

// Rows pair a Qt platform plugin name with whether the program is active and whether the user is
// typing. Under xcb no row waits; under wayland only the active, idle row shows at once, so for
// example "wayland", active, not typing expects waits == false.
void TestKeyboard::decidesWhenAnUnaskedWindowShows_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("programActive");
    QTest::addColumn<bool>("typing");
    QTest::addColumn<bool>("waits");

    QTest::newRow("X11, another program in use") << "xcb" << false << false << false;
    QTest::newRow("X11, the user typing in the program") << "xcb" << true << true << false;
    QTest::newRow("Wayland, another program in use") << "wayland" << false << false << true;
    QTest::newRow("Wayland, the user typing in the program") << "wayland" << true << true << true;
    QTest::newRow("Wayland, the program idle in front") << "wayland" << true << false << false;
    QTest::newRow("Wayland, keys but the program away") << "wayland" << false << true << true;
}

void TestKeyboard::decidesWhenAnUnaskedWindowShows()
{
    QFETCH(QString, platform);
    QFETCH(bool, programActive);
    QFETCH(bool, typing);
    QFETCH(bool, waits);

    // Only whether the result is Wait is compared, so any other UnaskedShow value counts as
    // showing at once.
    const UnaskedShow decided = DecideUnaskedShow(
        {.platform = platform, .programActive = programActive, .userTyping = typing});
    QCOMPARE(decided == UnaskedShow::Wait, waits);
}

// One row per platform: whether an unasked window is held back while the user types, or shown at
// once without taking the keyboard.
void TestKeyboard::unaskedWindowsTakeNoKeyboard_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("waitsWhileTyping");

    QTest::newRow("X11: shown at once, without the keyboard") << "xcb" << false;
    QTest::newRow("Wayland: shown once the user stops typing") << "wayland" << true;
}

void TestKeyboard::unaskedWindowsTakeNoKeyboard()
{
    QFETCH(QString, platform);
    QFETCH(bool, waitsWhileTyping);

    RecordingErrors errors;
    ErrorGuard guard(errors);
    QWidget owner;
    auto *chatLine = new QLineEdit(&owner);
    SecondaryWindow window({.name = "Unasked"}, guard, &owner);
    window.setPlatformName(platform);
    // The owner is active and its line edit holds focus and has already taken keys, so the unasked
    // show happens while the user is typing.
    makeActive(&owner);
    chatLine->setFocus();
    QTest::keyClicks(chatLine, "typing");

    // What the window manager is told when the window is mapped. (The offscreen platform
    // activates every window it shows; a real one is tried under X11 in tst_focus_x11.)
    bool mappedWithoutActivating = false;
    // Event filter that records, at the moment the window receives its Show event, whether
    // WA_ShowWithoutActivating was set; returning false lets the event go on to the window
    // unchanged.
    struct ShowWatcher : QObject {
        bool *seen;
        explicit ShowWatcher(bool *seen)
            : seen(seen)
        {}
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                *seen =
                    static_cast<QWidget *>(watched)->testAttribute(Qt::WA_ShowWithoutActivating);
            return false;
        }
    } watcher(&mappedWithoutActivating);
    window.installEventFilter(&watcher);

    // Under xcb the window shows at once and was marked not to activate; under wayland it stays
    // hidden and waits. Either way the owner stays active and the line edit keeps focus.
    window.showUnasked();
    QCOMPARE(window.isVisible(), !waitsWhileTyping);
    QCOMPARE(window.waitingForUser(), waitsWhileTyping);
    QCOMPARE(mappedWithoutActivating, !waitsWhileTyping);
    QCOMPARE(QApplication::activeWindow(), &owner);
    QCOMPARE(QApplication::focusWidget(), chatLine);
    QTest::keyClicks(chatLine, "more");
    if (waitsWhileTyping) {
        // Keys keep it waiting; a pause in the program's own window brings it up.
        QTest::qWait(500);
        // Right after this key the window is still hidden; QTRY then polls for up to 5000 ms until
        // it shows, and it too is mapped without activating.
        QTest::keyClick(chatLine, Qt::Key_A);
        QVERIFY(!window.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 5000);
        QVERIFY(!window.waitingForUser());
        QVERIFY(mappedWithoutActivating);
    }
    // Every key reached the line edit: "typing" plus "more", plus the lowercase "a" from the
    // unmodified Key_A on the waiting platform.
    QCOMPARE(chatLine->text(), waitsWhileTyping ? QStringLiteral("typingmorea") : "typingmore");
    // The attribute is set for the unasked show only and is not left on the window afterwards.
    QVERIFY(!window.testAttribute(Qt::WA_ShowWithoutActivating));
}

// Each row names a keyboard walk and the exact datagrams the program must send by its end.
void TestKeyboard::walksWithTheKeyboardAlone_data()
{
    QTest::addColumn<QString>("walk");
    QTest::addColumn<QByteArrayList>("sent");

    QTest::newRow("contact list: open, move, Enter, answer")
        << "contacts" << QByteArrayList{"ZOL_CLIENT_PM;amy;hello;"};
    QTest::newRow("contact list: open, move, context menu, Send PM, answer")
        << "contacts-menu" << QByteArrayList{"ZOL_CLIENT_PM;amy;hello;"};
    QTest::newRow("a PM received, opened from the menu, answered")
        << "pm" << QByteArrayList{"ZOL_CLIENT_PM;amy;hello;"};
    QTest::newRow("arena list: move, Enter")
        << "arena-list" << QByteArrayList{"ZOL_CLIENT_VECTOR;Arena/PSP/Action;;"};
}

void TestKeyboard::walksWithTheKeyboardAlone()
{
    QFETCH(QString, walk);
    QFETCH(QByteArrayList, sent);

    // The contact is added and brought online before the walk so the list has a row; the contact
    // list is hidden so the walk has to bring it up, and the last sent() call discards what
    // logging in sent.
    FormFixture fixture;
    fixture.logIn();
    fixture.receive("ZOL_CLIENT_ADD_CONTACT;amy;");
    fixture.receive("ZOL_CLIENT_CONTACT_ONLINE;amy;");
    TTovrelUIForm &form = fixture.form();
    TContactListForm &list = fixture.rooms().contactList().contactListForm();
    list.hide();
    makeActive(&form);
    fixture.sent();

    // Waits until the conversation window for the peer is active with its input line focused, then
    // types a reply and presses Return; a failing check returns from this lambda only.
    const auto answer = [&](const QString &peer) {
        TPrivateMessageForm *window =
            fixture.rooms().privateMessages().FindPrivateMessageWindow(peer);
        QVERIFY(window);
        QTRY_COMPARE(activeOf(fixture), window);
        QCOMPARE(QApplication::focusWidget(), window->InputEdit);
        QTest::keyClicks(window->InputEdit, "hello");
        QTest::keyClick(window->InputEdit, Qt::Key_Return);
    };

    if (walk.startsWith(u"contacts")) {
        // Ctrl+K on the main form is expected to bring up the contact list and make it the active
        // window.
        QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier);
        QTRY_COMPARE(activeOf(fixture), &list);
        // Down from no current item selects the first row, the one contact added above.
        QTest::keyClick(list.ContactListView, Qt::Key_Down);
        QVERIFY(list.ContactListView->currentIndex().isValid());
        // Applied directly so the list's actions follow the new current row without waiting for
        // the idle pass that normally applies the enabling rules.
        fixture.rooms().contactList().updateEnabling();
        if (walk == u"contacts-menu") {
            // Shift+F10 opens the context menu from the keyboard.
            QTest::keyClick(list.ContactListView, Qt::Key_F10, Qt::ShiftModifier);
            QTRY_VERIFY(list.ContextMenu->isVisible());
            QVERIFY(list.ContextMenu->actions().contains(list.action(ContactAction::SendPM)));
            // Down to "Send PM": Add, Delete, (separator), Info, Send PM.
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(list.ContextMenu, Qt::Key_Down);
            QCOMPARE(list.ContextMenu->activeAction(), list.action(ContactAction::SendPM));
            QTest::keyClick(list.ContextMenu, Qt::Key_Return);
        } else {
            QTest::keyClick(list.ContactListView, Qt::Key_Return);
        }
        // The list stays; the conversation opens.
        QVERIFY(list.isVisible());
        answer(QStringLiteral("amy"));
    } else if (walk == u"pm") {
        // A received message shows its conversation window, yet the main form stays active.
        fixture.receive("ZOL_CLIENT_PM;amy;hi;");
        TPrivateMessageForm *window =
            fixture.rooms().privateMessages().FindPrivateMessageWindow(QStringLiteral("amy"));
        QVERIFY(window->isVisible());
        QCOMPARE(activeOf(fixture), &form);
        window->hide();
        // With the contact list's SendPM handler emptied, the window comes back through
        // privateMessages().openWindow alone.
        fixture.rooms().contactList().setHandler(ContactAction::SendPM, {});
        fixture.rooms().privateMessages().openWindow(QStringLiteral("amy"));
        answer(QStringLiteral("amy"));
    } else if (walk == u"arena-list") {
        // The program learns of one vector and one sub-vector under it; sent() then discards what
        // receiving them sent, so only the datagram from Return is compared.
        fixture.receive("ZOL_CLIENT_VECTOR;Arena/PSP;1;");
        fixture.receive("ZOL_CLIENT_SUB_VECTOR;Arena/PSP/Action;12;3;x;16;");
        fixture.sent();
        auto *listView = fixture.find<QTreeView>("VectorListView");
        QVERIFY(listView);
        listView->setFocus();
        // Down selects the first row of the list, and Return sends that sub-vector's path.
        QTest::keyClick(listView, Qt::Key_Down);
        QTest::keyClick(listView, Qt::Key_Return);
    }
    QCOMPARE(fixture.sent(), sent);
}

void TestKeyboard::invitationsGoOnEnterOnceBroughtUp()
{
    FormFixture fixture;
    fixture.logIn();
    makeActive(&fixture.form());
    TInviteFromForm &invitation = fixture.rooms().invitations().inviteFromForm();

    fixture.sent();
    fixture.receive("ZOL_CLIENT_INVITE;kenji;Arena/PSP;come;");
    QVERIFY(invitation.isVisible());
    QCOMPARE(QApplication::activeWindow(), &fixture.form());
    // Unasked, Enter presses nothing, whatever reaches the window. (Checked before the event
    // loop turns: the offscreen platform activates every window it shows.)
    QVERIFY(!invitation.GoBitBtn->isDefault());
    // sendEvent delivers the key straight to the invitation window, bypassing focus and
    // activation, so the check covers a key that does reach it.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&invitation, &enter);
    QCOMPARE(fixture.sent(), QByteArrayList{});

    // The user turns to it: Enter goes.
    QApplication::setActiveWindow(&invitation);
    QVERIFY(QTest::qWaitForWindowActive(&invitation));
    // Once active, the Go button is the default, so Return on whichever child holds focus presses
    // it and sends the invitation's vector path with an empty trailing field.
    QVERIFY(invitation.GoBitBtn->isDefault());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(fixture.sent(), QByteArrayList{"ZOL_CLIENT_VECTOR;Arena/PSP;;"});
    QVERIFY(invitation.isVisible()); // the engine's answer moves the user
}

// Focus goes to the first empty box; when both boxes are filled it goes back to the first one.
void TestKeyboard::loginStartsAtTheFirstEmptyBox_data()
{
    QTest::addColumn<QString>("qtag");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("focused");

    QTest::newRow("nothing remembered") << ""
                                        << ""
                                        << "QTagEdit";
    QTest::newRow("the QTag remembered") << "alice"
                                         << ""
                                         << "PasswordEdit";
    QTest::newRow("both remembered") << "alice"
                                     << "secret"
                                     << "QTagEdit";
}

void TestKeyboard::loginStartsAtTheFirstEmptyBox()
{
    QFETCH(QString, qtag);
    QFETCH(QString, password);
    QFETCH(QString, focused);

    FormFixture fixture;
    TLoginForm &login = fixture.rooms().session().loginForm();
    // The form is never shown; QWidget::focusWidget still reports the last child that setFocus was
    // called on, which is the box showCredentials chose.
    login.showCredentials(qtag, password);
    QVERIFY(login.focusWidget());
    QCOMPARE(login.focusWidget()->objectName(), focused);
}

// Rows name panes by objectName; the last two sit in windows other than the main form.
void TestKeyboard::showsWhereTheKeysGo_data()
{
    QTest::addColumn<QString>("pane");

    QTest::newRow("the arena tree") << "VectorTreeView";
    QTest::newRow("the empty arena list") << "VectorListView";
    QTest::newRow("a conversation pane, read-only, on a pale window") << "MessageMemo";
    QTest::newRow("the contact list, on a pale window") << "ContactListView";
}

void TestKeyboard::showsWhereTheKeysGo()
{
    QFETCH(QString, pane);

    FormFixture fixture;
    fixture.logIn();
    makeActive(&fixture.form());
    QWidget *window = &fixture.form();
    // The main form is made active first; for panes in other windows, that window is then made
    // active in turn.
    if (pane == u"MessageMemo")
        window = fixture.rooms().privateMessages().openWindow(QStringLiteral("amy"));
    else if (pane == u"ContactListView")
        window = &fixture.rooms().contactList().contactListForm();
    makeActive(window);
    auto *target = window->findChild<QWidget *>(pane);
    QVERIFY(target);
    // TabFocusReason mimics reaching the pane by keyboard.
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);

    const QImage look = target->grab().toImage();
    // Samples the middle pixel of each of the four edges; all must be kFocusOutlineColour. For a
    // 200×100 grab these are (0,50), (199,50), (100,0) and (100,99).
    const auto outlined = [&](const QImage &image) {
        const int middleY = image.height() / 2;
        const int middleX = image.width() / 2;
        for (const QPoint edge : {QPoint(0, middleY), QPoint(image.width() - 1, middleY),
                                  QPoint(middleX, 0), QPoint(middleX, image.height() - 1)}) {
            if (image.pixelColor(edge) != kFocusOutlineColour)
                return false;
        }
        return true;
    };
    // When TOVREL_WINDOW_PICTURES names a folder, the whole window is saved there as the pane name
    // plus "-focused.png"; an unset or empty variable saves nothing.
    if (const QByteArray folder = qgetenv("TOVREL_WINDOW_PICTURES"); !folder.isEmpty())
        window->grab().save(QString::fromLocal8Bit(folder) + u'/' + pane + "-focused.png");
    QVERIFY(outlined(look));

    // The keys go elsewhere: the frame goes with them.
    target->clearFocus();
    QVERIFY(!outlined(target->grab().toImage()));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
