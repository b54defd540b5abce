/*
 * Drives the main form through FormFixture to check how the session state shows in it: greyed
 * panes, the Send button, the login dialog, the status text, the action pictures, the return to
 * the top level and the take-over questions. Engine messages go in with receive(), and sent()
 * reads back the bytes the program wrote. Each test function builds its own fixture, so each one
 * starts detached and not logged in and sees no other test's state. A call to fixture.sent() whose
 * result is dropped empties what was sent so far, so the next comparison sees only the bytes of
 * the step under test.
 */
#include "action_table.h"
#include "form_fixture.h"
#include "login_form.h"
#include "session.h"
#include "user_list_model.h"
#include "vector_list_model.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

class TestSession : public QObject {
    Q_OBJECT

private slots:
    void greysThePanesWithoutASession_data();
    void greysThePanesWithoutASession();
    void keepsTheListHeadersOutOfTheSessionLook();
    void enablesSendOnlyInASessionWithInput_data();
    void enablesSendOnlyInASessionWithInput();
    void followsTheSessionMessages_data();
    void followsTheSessionMessages();
    void offersTheEngineCredentials_data();
    void offersTheEngineCredentials();
    void showsTheStatusTextAndHints();
    void returnsToTheTopLevelForTheMessenger_data();
    void returnsToTheTopLevelForTheMessenger();
    void engineIconActsByState_data();
    void engineIconActsByState();
    void statusIconShowsTheLinkState();
    void statusIconDoesNothingWhileDetached();
    void signsInWithWhateverWasTyped();
    void asksAtMostTwiceAtOnceWhetherToTakeOver();
};

// Two rows, one with a session and one without, over the same panes.
void TestSession::greysThePanesWithoutASession_data()
{
    QTest::addColumn<bool>("active");
    QTest::newRow("logged in") << true;
    QTest::newRow("not logged in") << false;
}

void TestSession::greysThePanesWithoutASession()
{
    QFETCH(bool, active);

    FormFixture fixture;
    // The session is set directly, without engine messages, so only the look is under test.
    fixture.form().rooms().session().SetSessionActive(active);

    // With a session the panes keep the Base colour; without one they take the Button colour as
    // their base, which greys them.
    const QColor expected =
        QApplication::palette().color(active ? QPalette::Base : QPalette::Button);
    // A list shows it where its rows are.
    const auto shown = [&fixture](const char *pane) {
        QWidget *widget = fixture.find<QWidget>(pane);
        auto *list = qobject_cast<QAbstractItemView *>(widget);
        return list ? list->viewport() : widget;
    };
    for (const char *pane : {"VectorTreeView", "VectorEdit", "VectorListView", "UserListView",
                             "ChatLogMemo", "ChatInputEdit"})
        QCOMPARE(shown(pane)->palette().color(QPalette::Base), expected);
    // And a list is painted so, below its header.
    auto *users = fixture.find<QAbstractItemView>("UserListView");
    // At 200 x 150 the list has space below its rows. The pixel at x 100, y 140 lies in that empty
    // part, below the header, where only the background shows.
    users->resize(200, 150);
    const QImage painted = users->grab().toImage();
    QCOMPARE(painted.pixelColor(painted.width() / 2, painted.height() - 10), expected);
    // The vector tree is disabled without a session, while the user list stays enabled in both
    // states and is only coloured.
    QCOMPARE(fixture.find<QWidget>("VectorTreeView")->isEnabled(), active);
    QVERIFY(fixture.find<QWidget>("UserListView")->isEnabled());
    QCOMPARE(fixture.form().rooms().session().SessionActive(), active);
}

void TestSession::keepsTheListHeadersOutOfTheSessionLook()
{
    // The style caches its pictures of a header by its palette: one new palette a session would
    // pile up pictures for as long as the program runs.
    FormFixture fixture;
    QList<QHeaderView *> headers;
    QList<qint64> palettes;
    for (const char *list : {"UserListView", "VectorListView"}) {
        auto *header = fixture.find<QTreeView>(list)->header();
        headers.append(header);
        // A palette's cacheKey changes whenever the palette is replaced or altered, so an equal
        // key afterwards means the header never received a new palette.
        palettes.append(header->palette().cacheKey());
    }
    // Three rounds on and off; any palette set on the header during one of them would leave a
    // different key.
    for (int round = 0; round < 3; ++round) {
        fixture.form().rooms().session().SetSessionActive(true);
        fixture.form().rooms().session().SetSessionActive(false);
    }
    for (qsizetype i = 0; i < headers.size(); ++i)
        QCOMPARE(headers.at(i)->palette().cacheKey(), palettes.at(i));
}

void TestSession::enablesSendOnlyInASessionWithInput_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("enabled");

    // An empty input keeps Send disabled even in a session, and a session is needed even with
    // input.
    QTest::newRow("session, empty input") << true << "" << false;
    QTest::newRow("session, input") << true << "x" << true;
    QTest::newRow("no session, input") << false << "x" << false;
}

void TestSession::enablesSendOnlyInASessionWithInput()
{
    QFETCH(bool, active);
    QFETCH(QString, input);
    QFETCH(bool, enabled);

    FormFixture fixture;
    // The input is set before the session state changes, so Send has to be updated on the session
    // change and not only on text edits.
    fixture.find<QLineEdit>("ChatInputEdit")->setText(input);
    fixture.form().rooms().session().SetSessionActive(active);
    QCOMPARE(fixture.find<QAbstractButton>("SendChatInputSpeedButton")->isEnabled(), enabled);
}

void TestSession::followsTheSessionMessages_data()
{
    QTest::addColumn<QByteArrayList>("messages");
    QTest::addColumn<bool>("active");

    // Each row starts from a fresh fixture with no session. Either LOGGED_IN or USER_DATA alone is
    // enough to start one.
    QTest::newRow("logged in") << QByteArrayList{"ZOL_CLIENT_LOGGED_IN;"} << true;
    QTest::newRow("user data") << QByteArrayList{"ZOL_CLIENT_USER_DATA;me;"} << true;
    // NOT_LOGGED_IN, DETACH and ATTACH each end a session that was running.
    QTest::newRow("not logged in after logged in")
        << QByteArrayList{"ZOL_CLIENT_LOGGED_IN;", "ZOL_CLIENT_NOT_LOGGED_IN;;;"} << false;
    QTest::newRow("detach ends it")
        << QByteArrayList{"ZOL_CLIENT_LOGGED_IN;", "ZOL_CLIENT_DETACH;"} << false;
    QTest::newRow("attach ends it")
        << QByteArrayList{"ZOL_CLIENT_LOGGED_IN;", "ZOL_CLIENT_ATTACH;"} << false;
    // These messages leave a running session as it was.
    QTest::newRow("connected arena, code page, session key change nothing")
        << QByteArrayList{"ZOL_CLIENT_LOGGED_IN;", "ZOL_CLIENT_CONNECTED_ARENA;",
                          "ZOL_CLIENT_CODEPAGE;932;", "ZOL_CLIENT_SESSION_KEY;abc;"}
        << true;
    // A failed authentication leaves the session inactive, as it was before the message.
    QTest::newRow("authentication failed changes nothing")
        << QByteArrayList{"ZOL_CLIENT_AUTHENTICATION_FAILED;"} << false;
}

void TestSession::followsTheSessionMessages()
{
    QFETCH(QByteArrayList, messages);
    QFETCH(bool, active);

    FormFixture fixture;
    for (const QByteArray &message : messages)
        fixture.receive(message);
    QCOMPARE(fixture.form().rooms().session().SessionActive(), active);
}

void TestSession::offersTheEngineCredentials_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("qtag");
    QTest::addColumn<QString>("password");

    // Fields are split on ';'. A field that is missing reads as empty, as in the rows that lack
    // the password or every field.
    QTest::newRow("both") << QByteArray("ZOL_CLIENT_NOT_LOGGED_IN;alice;secret;") << "alice"
                          << "secret";
    QTest::newRow("two empty fields") << QByteArray("ZOL_CLIENT_NOT_LOGGED_IN;;;") << ""
                                      << "";
    QTest::newRow("no password field") << QByteArray("ZOL_CLIENT_NOT_LOGGED_IN;alice;") << "alice"
                                       << "";
    QTest::newRow("no fields at all") << QByteArray("ZOL_CLIENT_NOT_LOGGED_IN") << ""
                                      << "";
}

void TestSession::offersTheEngineCredentials()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, qtag);
    QFETCH(QString, password);

    FormFixture fixture;
    TLoginForm &login = fixture.form().rooms().session().loginForm();
    // Text typed before the report must be replaced, even by an empty password from the engine.
    login.PasswordEdit->setText(QStringLiteral("typed before"));
    // The fixture is attached first, and then the engine reports that nobody is logged in, which
    // brings up the login dialog.
    fixture.receive("ZOL_CLIENT_ATTACH;");
    fixture.receive(message);

    QVERIFY(login.isVisible());
    QCOMPARE(login.QTagEdit->text(), qtag);
    QCOMPARE(login.PasswordEdit->text(), password);

    // A second report while the dialog is up keeps it up with the new texts.
    fixture.receive("ZOL_CLIENT_NOT_LOGGED_IN;bob;pw;");
    QVERIFY(login.isVisible());
    QCOMPARE(login.QTagEdit->text(), QStringLiteral("bob"));
}

void TestSession::showsTheStatusTextAndHints()
{
    FormFixture fixture;
    Session &session = fixture.form().rooms().session();
    // The status bytes are decoded as UTF-8 before they are shown.
    fixture.receive("ZOL_CLIENT_STATUS;\xe6\x8e\xa5\xe7\xb6\x9a\xe4\xb8\xad;"); // 接続中, UTF-8

    QCOMPARE(session.StatusText(), QStringLiteral("接続中"));
    QCOMPARE(session.statusBarText(), QStringLiteral("接続中"));
    // The chat copy of the status starts with a time stamp in brackets. The fixture makes it the
    // same on every run.
    QCOMPARE(fixture.chatText(), QStringLiteral("[12:05]接続中"));

    // Pointing at a tool bar button shows its hint; moving away shows the status again.
    QWidget *button = fixture.find<QToolBar>("UserListActionToolBar")
                          ->widgetForAction(fixture.action(ActionId::Refresh));
    // A tool bar button sends a QStatusTipEvent with its action's status tip when pointed at.
    // Sending one by hand makes statusBarText follow the hint, and an empty tip brings the engine
    // status back.
    QStatusTipEvent pointAt(fixture.action(ActionId::Refresh)->statusTip());
    QCoreApplication::sendEvent(button, &pointAt);
    QCOMPARE(session.statusBarText(), QStringLiteral("部屋一覧とユーザー一覧などを再更新します."));
    QStatusTipEvent moveAway{QString()};
    QCoreApplication::sendEvent(button, &moveAway);
    QCOMPARE(session.statusBarText(), QStringLiteral("接続中"));

    // A text of several lines keeps the status bar one line high; the chat shows every line.
    fixture.form().show();
    auto *statusBar = fixture.find<QStatusBar>("StatusBar");
    fixture.receive("ZOL_CLIENT_STATUS;one;");
    // Layouts settle only once queued events have run, so the height is read after draining.
    DrainEventLoop();
    const int height = statusBar->height();
    // Both "\r\n" and "\n" count as line breaks. In the status bar each break becomes a single
    // space, so the text reads "one two three".
    fixture.receive("ZOL_CLIENT_STATUS;one\r\ntwo\nthree;");
    QCOMPARE(session.StatusText(), QStringLiteral("one\r\ntwo\nthree"));
    QCOMPARE(session.statusBarText(), QStringLiteral("one two three"));
    DrainEventLoop();
    QCOMPARE(statusBar->height(), height);
    // In the chat, only the first line carries the time stamp. Each later line starts with "↳ "
    // (U+21B3 and a space).
    QVERIFY(fixture.chatText().endsWith(u"[12:05]one\n\u21B3 two\n\u21B3 three"));
}

void TestSession::returnsToTheTopLevelForTheMessenger_data()
{
    QTest::addColumn<bool>("rootSelected");
    QTest::addColumn<QByteArrayList>("sent");

    // Away from the root, the program first sends a VECTOR with an empty path to climb to the top
    // level, then the CHATMODE. At the root, only the CHATMODE is sent.
    QTest::newRow("root not selected")
        << false << QByteArrayList{"ZOL_CLIENT_VECTOR;;;", "ZOL_CLIENT_CHATMODE;General Chat;"};
    QTest::newRow("root already selected")
        << true << QByteArrayList{"ZOL_CLIENT_CHATMODE;General Chat;"};
}

void TestSession::returnsToTheTopLevelForTheMessenger()
{
    QFETCH(bool, rootSelected);
    QFETCH(QByteArrayList, sent);

    FormFixture fixture;
    fixture.logIn();
    auto *tree = fixture.find<QTreeWidget>("VectorTreeView");
    // Either the root or its first child is made current before the arena is filled.
    tree->setCurrentItem(rootSelected ? tree->topLevelItem(0) : tree->topLevelItem(0)->child(0));
    fixture.receive("ZOL_CLIENT_VECTOR;Arena;0;");
    fixture.receive("ZOL_CLIENT_SUB_VECTOR;Arena/PSP;1;0;x;8;");
    fixture.receive("ZOL_CLIENT_JOINS_VECTOR;only-in-arena;");
    fixture.receive("ZOL_CLIENT_JOINS_CHAT;Arena;chatting;");
    // The root is chosen again after the room messages, so it is the current item when the
    // messenger connects.
    if (rootSelected)
        tree->setCurrentItem(tree->topLevelItem(0));
    // Drops what the selection and messages sent, so only the reaction to the messenger is
    // compared.
    fixture.sent();

    fixture.receive("ZOL_CLIENT_CONNECTED_MESSENGER;");

    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    // At the top level the sub-vector list is emptied. Only the user who joined the chat stays,
    // with "chatting" from JOINS_CHAT as caption, while the arena-only user is gone.
    QCOMPARE(fixture.form().rooms().navigation().subVectors().rowCount(), 0);
    QCOMPARE(fixture.form().rooms().arenaUsers().rows().rowCount(), 1);
    QCOMPARE(fixture.form().rooms().arenaUsers().rows().rowAt(0)->caption,
             QStringLiteral("chatting"));
    QCOMPARE(fixture.sent(), sent);
}

void TestSession::engineIconActsByState_data()
{
    QTest::addColumn<QByteArrayList>("state");
    QTest::addColumn<QByteArrayList>("sent");
    QTest::addColumn<bool>("loginShown");

    // Detached, the engine icon sends DISCOVER. Attached without a login, it sends nothing and
    // opens the login dialog. Logged in, it does neither.
    QTest::newRow("detached") << QByteArrayList{} << QByteArrayList{"ZOL_CLIENT_DISCOVER;"}
                              << false;
    QTest::newRow("attached, not logged in")
        << QByteArrayList{"ZOL_CLIENT_ATTACH;"} << QByteArrayList{} << true;
    QTest::newRow("logged in") << QByteArrayList{"ZOL_CLIENT_ATTACH;", "ZOL_CLIENT_LOGGED_IN;"}
                               << QByteArrayList{} << false;
}

void TestSession::engineIconActsByState()
{
    QFETCH(QByteArrayList, state);
    QFETCH(QByteArrayList, sent);
    QFETCH(bool, loginShown);

    FormFixture fixture;
    for (const QByteArray &message : state)
        fixture.receive(message);
    // State messages are replayed first, and what they sent is dropped before the icon is
    // triggered.
    fixture.sent();
    fixture.trigger(ActionId::QuorlZolIcon);
    QCOMPARE(fixture.sent(), sent);
    QCOMPARE(fixture.form().rooms().session().loginForm().isVisible(), loginShown);
}

void TestSession::statusIconShowsTheLinkState()
{
    FormFixture fixture;
    ActionTable &actions = fixture.form().actions();
    QCOMPARE(actions.imageIndex(ActionId::Status), ActionImage::DetachedNotHosting);
    QCOMPARE(actions.imageIndex(ActionId::QuorlZolIcon), ActionImage::EngineIdle);

    // While detached, a status message leaves the engine picture idle.
    fixture.receive("ZOL_CLIENT_STATUS;x;");
    QCOMPARE(actions.imageIndex(ActionId::QuorlZolIcon), ActionImage::EngineIdle);

    // Attaching switches the status picture and starts the engine's activity pictures at 2. The
    // next STATUS moves it on to 3.
    fixture.receive("ZOL_CLIENT_ATTACH;");
    QCOMPARE(actions.imageIndex(ActionId::Status), ActionImage::AttachedNotHosting);
    QCOMPARE(actions.imageIndex(ActionId::QuorlZolIcon), EngineActivityImage(2));
    fixture.receive("ZOL_CLIENT_STATUS;x;");
    QCOMPARE(actions.imageIndex(ActionId::QuorlZolIcon), EngineActivityImage(3));

    // Detaching brings both pictures back to where a fresh fixture starts.
    fixture.receive("ZOL_CLIENT_DETACH;");
    QCOMPARE(actions.imageIndex(ActionId::Status), ActionImage::DetachedNotHosting);
    QCOMPARE(actions.imageIndex(ActionId::QuorlZolIcon), ActionImage::EngineIdle);
}

void TestSession::statusIconDoesNothingWhileDetached()
{
    FormFixture fixture;
    // The dialog is looked up once before any trigger, so the same object is checked both times.
    QWidget *dialog = fixture.find<QWidget>("SetMyArenaStatusForm");
    // Three triggers while detached send nothing, raise no error prompt and leave the dialog
    // hidden.
    for (int i = 0; i < 3; ++i)
        fixture.trigger(ActionId::Status);
    QCOMPARE(fixture.sent(), QByteArrayList{});
    QCOMPARE(fixture.prompts.errors, QStringList{});
    QVERIFY(!dialog->isVisible());
    // Attached and logged in, it opens the arena status dialog.
    fixture.logIn();
    fixture.trigger(ActionId::Status);
    QVERIFY(dialog->isVisible());
}

void TestSession::signsInWithWhateverWasTyped()
{
    FormFixture fixture;
    fixture.receive("ZOL_CLIENT_ATTACH;");
    fixture.sent();
    fixture.trigger(ActionId::Login);
    TLoginForm &login = fixture.form().rooms().session().loginForm();
    QVERIFY(login.isVisible());
    // The dialog opens with the cursor in the qtag box and the password hidden. Its sign-in button
    // is the default, so Return in either box presses it.
    QCOMPARE(login.focusWidget(), login.QTagEdit);
    QCOMPARE(login.PasswordEdit->echoMode(), QLineEdit::Password);
    QVERIFY(login.signInButton->isDefault());

    // Enter in a box presses "Sign in"; empty boxes are sent all the same.
    QTest::keyClick(login.PasswordEdit, Qt::Key_Return);
    // Two empty fields and the closing ';' give "ZOL_CLIENT_LOGIN;;;". Sending the login does not
    // start a session by itself.
    QCOMPARE(fixture.sent(), QByteArrayList{"ZOL_CLIENT_LOGIN;;;"});
    QVERIFY(!login.isVisible());
    QVERIFY(!fixture.form().rooms().session().SessionActive());

    fixture.trigger(ActionId::Login);
    QTest::keyClicks(login.QTagEdit, QStringLiteral("alice"));
    QTest::keyClicks(login.PasswordEdit, QStringLiteral("won;der"));
    // The expected bytes are split after \x02 because a hex escape would otherwise take the
    // following "de" as more hex digits.
    login.signInButton->click();
    // A ';' typed into a box stays inside its field.
    QCOMPARE(fixture.sent(), QByteArrayList{"ZOL_CLIENT_LOGIN;alice;won\x02"
                                            "der;"});
}

void TestSession::asksAtMostTwiceAtOnceWhetherToTakeOver()
{
    // Fifty ENGINE_IN_USE messages at once still leave only two questions open.
    FormFixture fixture;
    for (int i = 0; i < 50; ++i)
        fixture.receive("ZOL_CLIENT_ENGINE_IN_USE;");
    QCOMPARE(fixture.prompts.openQuestions.size(), 2);
    // Answered, one may be asked again.
    fixture.prompts.openQuestions.takeFirst()(false);
    fixture.receive("ZOL_CLIENT_ENGINE_IN_USE;");
    QCOMPARE(fixture.prompts.openQuestions.size(), 2);
    // Only the yes answer sends TAKEOVER; the earlier no sent nothing.
    fixture.prompts.openQuestions.takeLast()(true);
    QCOMPARE(fixture.sent(), QByteArrayList{"ZOL_CLIENT_TAKEOVER;"});
}

QTEST_MAIN(TestSession)
#include "tst_session.moc"
