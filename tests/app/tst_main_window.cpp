/*
 * Checks the main window that FormFixture builds: which named widgets it holds, the order of its
 * menus and toolbars, tool tips, action images, the secondary windows it owns, its size limits,
 * when actions are enabled, and the datagrams it exchanges with the engine on start, attach and
 * close. Each test builds its own FormFixture. receive feeds an engine datagram, trigger fires an
 * action by ActionId, and sent() returns what the program sent since the previous call, so a
 * discarded call clears earlier output. One test also drives fixture.engine(), a socket peer that
 * reads what the program sends and answers on its port.
 */
#include "action_table.h"
#include "form_fixture.h"
#include "image_lists.h"
#include "log_file.h"
#include "login_form.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>

#include <cerrno>

// Each private slot is one test case; a slot ending in _data fills the rows for the slot of the
// same name.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void hasItsNamedPanes_data();
    void hasItsNamedPanes();
    void buildsMenusAndToolBarsInOrder_data();
    void buildsMenusAndToolBarsInOrder();
    void keepsTrailingSeparatorsDrawn();
    void showsOnlyHintsAsToolTips_data();
    void showsOnlyHintsAsToolTips();
    void drawsEveryImageDifferently();
    void createsItsWindowsInOrder();
    void buildsEachWindowWhenFirstNeeded_data();
    void buildsEachWindowWhenFirstNeeded();
    void staysAtLeastItsMinimumSize();
    void widensNoWindowForLongTexts_data();
    void widensNoWindowForLongTexts();
    void hidesAndRestoresTheUpperPart();
    void appliesTheEnablingRulesWhenIdle();
    void runsNoDisabledActionFromCode();
    void reportsAnErrorOfAUserAction();
    void getUserInfoDoesNothing();
    void showsTheSoundSwitchInItsPicture();
    void discoversOnFirstShowOnly();
    void attachesToAnEngineThatAnsweredDuringTheShow();
    void detachesOnceWhenClosedWhileAttached();
    void answersASecondStart_data();
    void answersASecondStart();
};

void TestMainWindow::hasItsNamedPanes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");

    // Pairs each objectName with the class the widget must inherit; one row per pane.
    const QList<QPair<const char *, const char *>> panes = {
        {"ActionMainMenuBar", "QMenuBar"},
        {"BaseTopPanel", "QWidget"},
        {"Panel2", "QWidget"},
        {"ActionToolBar1", "QToolBar"},
        {"VectorEdit", "QLineEdit"},
        {"BaseClientPanel", "QSplitter"},
        {"UpperPanel", "QSplitter"},
        {"UpperLeftPanel", "QWidget"},
        {"VectorTreeView", "QTreeWidget"},
        {"UpperLeftSplitter", "QSplitterHandle"},
        {"UpperClientPanel", "QWidget"},
        {"Panel1", "QWidget"},
        {"VectorListViewPanel", "QFrame"},
        {"VectorListView", "QTreeView"},
        {"UpperTopSplitter", "QSplitterHandle"},
        {"UnderPanel", "QWidget"},
        {"UnderTopPanel", "QWidget"},
        {"UserListActionToolBar", "QToolBar"},
        {"ChatEdit", "QLineEdit"},
        {"ActionToolBar2", "QToolBar"},
        {"UnderLeftPanel", "QWidget"},
        {"UserListViewPanel", "QFrame"},
        {"UserListView", "QTreeView"},
        {"UnderLeftSplitter", "QSplitterHandle"},
        {"ClientPanel", "QWidget"},
        {"Panel3", "QWidget"},
        {"ChatLogMemo", "QPlainTextEdit"},
        {"ChatInputPanel", "QWidget"},
        {"ChatInputEdit", "QLineEdit"},
        {"SendChatInputSpeedButton", "QToolButton"},
        {"StatusBar", "QStatusBar"},
        {"PopupMenu1", "QMenu"},
    };
    // Each row is named after the pane and carries both strings as QString so QFETCH can read
    // them.
    for (const auto &[name, className] : panes)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(className);
}

void TestMainWindow::hasItsNamedPanes()
{
    QFETCH(QString, name);
    QFETCH(QString, className);

    FormFixture fixture;
    // findChildren searches the whole tree, so widgets inside secondary windows could share a name
    // with the main window's panes.
    QList<QWidget *> found = fixture.form().findChildren<QWidget *>(name);
    // The other windows have their own names; only the main window's count here.
    found.removeIf([&](QWidget *widget) {
        // Kept are widgets whose window is the main form, and windows themselves such as the QMenu
        // PopupMenu1, whose window() is the menu itself.
        return widget->window() != &fixture.form() && widget->window() != widget;
    });
    // Exactly one match: a name used twice in the main window, or not at all, fails the row.
    QCOMPARE(found.size(), 1);
    // inherits accepts subclasses too; on failure the actual class name is printed.
    QVERIFY2(found.first()->inherits(className.toLatin1()),
             found.first()->metaObject()->className());
}

void TestMainWindow::buildsMenusAndToolBarsInOrder_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<QStringList>("entries");

    // Separators read "-" and submenus are listed by title; plain entries are compared by text in
    // menus and the menu bar, by objectName in toolbars.
    QTest::newRow("menu bar") << "ActionMainMenuBar"
                              << QStringList{"&File", "&Vector",   "&Chat", "&User",
                                             "&Tool", "&Bookmark", "&Help"};
    QTest::newRow("File") << "FileMenu"
                          << QStringList{"&Search Engine", "&Login", "-",
                                         "&Get user info", "-",      "TovrelUIの終了(&I)"};
    QTest::newRow("Vector") << "VectorMenu"
                            << QStringList{"&Set my Arena status", "&Create private Arena",
                                           "&Go Up Vector", "&Vector Owner Info", "上段の表示(&Z)"};
    QTest::newRow("Chat") << "ChatMenu"
                          << QStringList{"&Clear Contents",
                                         "&Toggle Timestamps",
                                         "T&oggle SaveLog",
                                         "-",
                                         "入出記録の切替(&Z)",
                                         "To&ggle Audio Notification",
                                         "-",
                                         "S&how Orbital Mesh",
                                         "&Setting chat font",
                                         "ToggleChatInputLineAction"};
    QTest::newRow("User") << "UserMenu" << QStringList{"&PrivateMessage",         "&User Info",
                                                       "&Ban This User",          "&Kick This User",
                                                       "B&reak Stream This User", "入退室の音"};
    QTest::newRow("Tool") << "ToolMenu"
                          << QStringList{"Contact List", "&Add Contactlist",
                                         "&Show DiagnosticsFrom", "&Refresh", "-"};
    QTest::newRow("Bookmark") << "BookmarkMenu" << QStringList{"ブックマークの更新", "-"};
    QTest::newRow("Help") << "HelpMenu"
                          << QStringList{"&TeamQuorl", "&ServerMetrics", "S&erverStatus", "-",
                                         "&About..."};
    QTest::newRow("top bar") << "ActionToolBar1" << QStringList{"QuorlZolIconAction",
                                                                "StatusAction",
                                                                "-",
                                                                "ShowContactListAction",
                                                                "ShowDiagnosticsFromAction",
                                                                "SetMyArenaStatusAction",
                                                                "-",
                                                                "CreatePrivateArenaAction",
                                                                "GoUpVectorAction"};
    QTest::newRow("user list bar") << "UserListActionToolBar"
                                   << QStringList{"UserInfoAction",
                                                  "ShowPrivateMessageWindowAction",
                                                  "-",
                                                  "BanThisUserAction",
                                                  "KickThisUserAction",
                                                  "BreakStreamAction",
                                                  "-",
                                                  "ToggleEnterExitAudioNotificationAction",
                                                  "RefreshAction"};
    QTest::newRow("chat bar") << "ActionToolBar2"
                              << QStringList{
                                     "ShowOrbitalMeshAction",     "-",
                                     "ToggleTimestampsAction",    "ClearContentsAction",
                                     "ToggleSaveLogAction",       "-",
                                     "ToggleVectorJoinLogAction", "ToggleAudioNotificationAction",
                                     "SettingFontAction",         "ShowUpperPanelAction",
                                     "ToggleChatInputLineAction"};
    QTest::newRow("sub-vector list menu") << "PopupMenu1" << QStringList{"&Vector Owner Info"};
}

void TestMainWindow::buildsMenusAndToolBarsInOrder()
{
    QFETCH(QString, container);
    QFETCH(QStringList, entries);

    FormFixture fixture;
    QWidget *widget = fixture.form().findChild<QWidget *>(container);
    QVERIFY(widget);
    // Only toolbars are matched by objectName; menus and the menu bar by the text shown.
    const bool byName = qobject_cast<QToolBar *>(widget) != nullptr;
    QStringList actual;
    // widget->actions() lists the entries in the order they were added, which is the order they
    // are drawn.
    for (const QAction *action : widget->actions()) {
        if (action->isSeparator())
            actual.append(QStringLiteral("-"));
        else if (action->menu())
            actual.append(action->menu()->title());
        else
            actual.append(byName ? action->objectName() : action->text());
    }
    QCOMPARE(actual, entries);
}

// Both menus end in a separator; after adjustSize lays the menu out, actionGeometry must give that
// trailing separator a nonzero height, so it is drawn rather than collapsed.
void TestMainWindow::keepsTrailingSeparatorsDrawn()
{
    FormFixture fixture;
    for (const char *name : {"ToolMenu", "BookmarkMenu"}) {
        auto *menu = fixture.find<QMenu>(name);
        QVERIFY(menu);
        QAction *last = menu->actions().last();
        QVERIFY(last->isSeparator());
        menu->adjustSize();
        QVERIFY2(menu->actionGeometry(last).height() > 0, name);
    }
}

// The action column holds an ActionId as int, cast back in the test. Rows cover a hint alone, the
// key alone when there is no hint, a hint followed by its key in parentheses, and no tip at all
// when there is neither, rather than falling back to the name or caption.
void TestMainWindow::showsOnlyHintsAsToolTips_data()
{
    QTest::addColumn<QString>("toolBar");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("a hint") << "UserListActionToolBar" << int(ActionId::Refresh)
                            << "部屋一覧とユーザー一覧などを再更新します.";
    QTest::newRow("no hint: the key alone, not the caption")
        << "ActionToolBar2" << int(ActionId::ToggleChatInputLine) << "Ctrl+Shift+L";
    QTest::newRow("a hint and its key")
        << "ActionToolBar1" << int(ActionId::ShowContactList) << "コンタクトリストの表示 (Ctrl+K)";
    QTest::newRow("no hint: not the name") << "ActionToolBar1" << int(ActionId::QuorlZolIcon) << "";
}

void TestMainWindow::showsOnlyHintsAsToolTips()
{
    QFETCH(QString, toolBar);
    QFETCH(int, action);
    QFETCH(QString, toolTip);

    FormFixture fixture;
    fixture.form().show();
    // widgetForAction gives the toolbar button drawn for the action.
    QWidget *button = fixture.form().findChild<QToolBar *>(toolBar)->widgetForAction(
        fixture.action(ActionId(action)));
    QVERIFY(button);
    // Clears any tip left from an earlier row before asking.
    QToolTip::hideText();
    // A ToolTip help event at local point (2, 2), with the matching global point, is delivered
    // straight to the button, so no mouse hover is needed.
    QHelpEvent ask(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(button, &ask);
    // With an empty expectation no tip may be showing; otherwise QTRY polls until the tip's text
    // matches, in case it appears only after the event loop turns.
    if (toolTip.isEmpty())
        QVERIFY(!QToolTip::isVisible());
    else
        QTRY_COMPARE(QToolTip::text(), toolTip);
    QToolTip::hideText();
}

void TestMainWindow::drawsEveryImageDifferently()
{
    // One icon per ActionImage value, kActionImageCount in all; each must render to a non-null
    // 16×16 picture, and at device pixel ratio 2.0 a 16×16 request must come back 32×32 in device
    // pixels.
    const QList<QIcon> images = ActionImageList();
    QCOMPARE(images.size(), kActionImageCount);
    QList<QImage> pictures;
    for (const QIcon &icon : images) {
        const QImage picture = icon.pixmap(16, 16).toImage();
        QVERIFY(!picture.isNull());
        pictures.append(picture);
    }
    // The arena status action shows the status picture "not hosting" again.
    for (int i = 0; i < pictures.size(); ++i) {
        // Compares every pair once: with n pictures that is n·(n−1)/2 comparisons, each naming the
        // two indices on failure.
        for (int j = i + 1; j < pictures.size(); ++j) {
            if (i == int(ActionImage::AttachedNotHosting) && j == int(ActionImage::ArenaStatus))
                continue;
            QVERIFY2(pictures[i] != pictures[j],
                     qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
        }
    }
    // Crisp at twice the size: drawn anew, not scaled up.
    QCOMPARE(images[0].pixmap(QSize(16, 16), 2.0).size(), QSize(32, 32));
}

// Expects the thirteen secondary windows in one fixed order, both as windowsAtStart hands them out
// and among the form's children.
void TestMainWindow::createsItsWindowsInOrder()
{
    FormFixture fixture;
    const QStringList order{"TLoginForm",
                            "TContactListForm",
                            "TZolOrbitalMeshForm",
                            "TAboutForm",
                            "TFailedToJoinArenaForm",
                            "TSetMyArenaStatusForm",
                            "TCreatePrivateArenaForm",
                            "TDiagnosticsForm",
                            "TUserInfoForm",
                            "TInviteForm",
                            "TInviteFromForm",
                            "TAddContactForm",
                            "TFindUserInfoForm"};
    // As the subsystems handed them out, and as they stand among the main window's children.
    QStringList created;
    // Each must be a hidden top-level window whose parent widget is the main form.
    for (const QWidget *window : fixture.rooms().windowsAtStart()) {
        created.append(QString::fromLatin1(window->metaObject()->className()));
        QVERIFY(window->isWindow());
        QVERIFY(!window->isVisible());
        QCOMPARE(window->parentWidget(), &fixture.form());
    }
    QCOMPARE(created, order);
    QStringList children;
    // children() keeps the order in which children were added; menus are windows too and are left
    // out.
    for (QObject *child : fixture.form().children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && widget->isWindow() && !qobject_cast<QMenu *>(widget))
            children.append(QString::fromLatin1(widget->metaObject()->className()));
    }
    QCOMPARE(children, order);
}

namespace {

// The windows the main window owns, menus aside, by class.
QStringList ownedWindows(TTovrelUIForm &form)
{
    QStringList windows;
    // Direct children only, since children() does not recurse; windows parented deeper are not
    // counted.
    for (QObject *child : form.children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && widget->isWindow() && !qobject_cast<QMenu *>(widget))
            windows.append(QString::fromLatin1(widget->metaObject()->className()));
    }
    return windows;
}

} // namespace

// Each row feeds datagrams, optionally triggers an action (-1 for none), and lists the windows the
// form must own afterwards. A row with datagrams and an empty list expects nothing built.
void TestMainWindow::buildsEachWindowWhenFirstNeeded_data()
{
    QTest::addColumn<QByteArrayList>("datagrams");
    QTest::addColumn<int>("action"); // an ActionId, or -1
    QTest::addColumn<QStringList>("built");

    QTest::newRow("the engine's credentials")
        << QByteArrayList{"ZOL_CLIENT_NOT_LOGGED_IN;alice;secret;"} << -1
        << QStringList{"TLoginForm"};
    QTest::newRow("an invitation") << QByteArrayList{"ZOL_CLIENT_INVITE;bob;Arena/PSP;Join us;"}
                                   << -1 << QStringList{"TInviteFromForm"};
    QTest::newRow("a contact") << QByteArrayList{"ZOL_CLIENT_ADD_CONTACT;bob;"} << -1
                               << QStringList{"TContactListForm"};
    // Kept by their rooms until the user opens the windows that show them.
    QTest::newRow("devices, metrics and the arena status")
        << QByteArrayList{"ZOL_CLIENT_LOCAL_DEVICE;00:1a:2b;", "ZOL_CLIENT_ARENA_STATUS;2;4;",
                          "ZOL_CLIENT_USER_PROFILE;bob;20;;;;;;;", "ZOL_CLIENT_AVATAR;bob;x;"}
        << -1 << QStringList{};
    QTest::newRow("About") << QByteArrayList{} << int(ActionId::About) << QStringList{"TAboutForm"};
    QTest::newRow("the diagnostics") << QByteArrayList{} << int(ActionId::ShowDiagnosticsFrom)
                                     << QStringList{"TDiagnosticsForm"};
    QTest::newRow("the arena status") << QByteArrayList{} << int(ActionId::SetMyArenaStatus)
                                      << QStringList{"TSetMyArenaStatusForm"};
}

void TestMainWindow::buildsEachWindowWhenFirstNeeded()
{
    QFETCH(QByteArrayList, datagrams);
    QFETCH(int, action);
    QFETCH(QStringList, built);

    FormFixture fixture;
    fixture.form().show();
    fixture.logIn();
    // Logged in and shown, the form owns no secondary window yet.
    QCOMPARE(ownedWindows(fixture.form()), QStringList{}); // none before it is needed
    for (const QByteArray &datagram : datagrams)
        fixture.receive(datagram);
    if (action >= 0)
        fixture.trigger(ActionId(action));
    // Lets deferred work run so windows built and shown later in the event loop are counted.
    DrainEventLoop();
    // Compared exactly, so only the listed windows may have been built.
    QCOMPARE(ownedWindows(fixture.form()), built);
    // Built as it would have been at start: owned by the main window, and shown where asked.
    for (QObject *child : fixture.form().children()) {
        if (auto *window = qobject_cast<SecondaryWindow *>(child))
            QVERIFY(window->isVisible());
    }
}

// The minimum is 600×400: a 500×300 request grows in both directions, while an 800×300 one keeps
// its width and grows to 400 in height.
void TestMainWindow::staysAtLeastItsMinimumSize()
{
    FormFixture fixture;
    fixture.form().resize(500, 300);
    QCOMPARE(fixture.form().size(), QSize(600, 400));
    fixture.form().resize(800, 300);
    QCOMPARE(fixture.form().size(), QSize(800, 400));
}

void TestMainWindow::widensNoWindowForLongTexts_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("openDiagnostics");
    QTest::addColumn<int>("windowsShown");

    // As long as one datagram carries, with no place to break.
    const QByteArray text(60000, 'x');
    // windowsShown counts visible top-level windows: 1 is the main form alone, 2 the main form and
    // one other.
    QTest::newRow("status") << "ZOL_CLIENT_STATUS;" + text + ";" << false << 1;
    QTest::newRow("PM from a long QTag") << "ZOL_CLIENT_PM;" + text + ";hi;" << false << 2;
    QTest::newRow("arena PM") << "ZOL_CLIENT_ARENA_PM;" + text + ";hi;" << false << 2;
    QTest::newRow("inviter") << "ZOL_CLIENT_INVITE;" + text + ";Arena;come;" << false << 2;
    QTest::newRow("invited to") << "ZOL_CLIENT_INVITE;bob;" + text + ";come;" << false << 2;
    QTest::newRow("invitation message")
        << "ZOL_CLIENT_INVITE;bob;Arena;" + text + ";" << false << 2;
    // The long text sits in the first field; the metrics are kept until the diagnostics window is
    // opened, which this row then does.
    QTest::newRow("network figure, shown later")
        << "ZOL_CLIENT_METRICS;" + text +
               ";Yes;203.0.113.1;34523;7.2;Linux;Q;eth0;No;1;2;3;4;"
               "5;6;0;12;7;8;9;10;ssid;"
        << true << 2;
}

void TestMainWindow::widensNoWindowForLongTexts()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, openDiagnostics);
    QFETCH(int, windowsShown);

    FormFixture fixture;
    fixture.form().show();
    fixture.logIn();
    fixture.receive(datagram);
    if (openDiagnostics)
        fixture.trigger(ActionId::ShowDiagnosticsFrom);
    // Discards what the program sent; only window sizes are checked.
    fixture.sent();

    // Compared against the width available on the form's own screen.
    const int screenWidth = fixture.form().screen()->availableSize().width();
    int shown = 0;
    // Every visible top-level window must fit, both at its current width and at the width its
    // layout asks for at least.
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        ++shown;
        QVERIFY2(window->width() <= screenWidth, qPrintable(window->objectName()));
        QVERIFY2(window->minimumSizeHint().width() <= screenWidth,
                 qPrintable(window->objectName()));
    }
    QCOMPARE(shown, windowsShown);
}

// ShowUpperPanel is a checkable toggle: one trigger hides the three upper widgets and unchecks it,
// a second shows them again.
void TestMainWindow::hidesAndRestoresTheUpperPart()
{
    FormFixture fixture;
    fixture.form().show();
    const QStringList upper{"BaseTopPanel", "UpperPanel", "UpperTopSplitter"};
    const auto shown = [&](const QString &name) {
        return fixture.form().findChild<QWidget *>(name)->isVisible();
    };

    fixture.trigger(ActionId::ShowUpperPanel);
    for (const QString &name : upper)
        QVERIFY2(!shown(name), qPrintable(name));
    QVERIFY(!fixture.action(ActionId::ShowUpperPanel)->isChecked());
    // Still reachable: the chat bar stays, and so does the Vector menu.
    QVERIFY(shown(QStringLiteral("ActionToolBar2")));
    QVERIFY(fixture.find<QMenu>("VectorMenu")
                ->actions()
                .contains(fixture.action(ActionId::ShowUpperPanel)));

    fixture.trigger(ActionId::ShowUpperPanel);
    for (const QString &name : upper)
        QVERIFY2(shown(name), qPrintable(name));
}

void TestMainWindow::appliesTheEnablingRulesWhenIdle()
{
    FormFixture fixture;
    // Before any engine attaches, SearchEngine is enabled while Login and Refresh are not.
    QVERIFY(fixture.action(ActionId::SearchEngine)->isEnabled());
    QVERIFY(!fixture.action(ActionId::Login)->isEnabled());
    QVERIFY(!fixture.action(ActionId::Refresh)->isEnabled());

    // Right after ATTACH the enabling rules have not run yet, so Login stays disabled.
    fixture.receive("ZOL_CLIENT_ATTACH;");
    QVERIFY(!fixture.action(ActionId::Login)->isEnabled());
    // An event loop that runs out of work and waits: the application is idle.
    QEventLoop idle;
    // The 50 ms single shot ends the nested loop; in between, the loop runs out of events and the
    // idle pass applies the rules.
    QTimer::singleShot(50, &idle, &QEventLoop::quit);
    idle.exec();
    // After the idle pass, the attached state enables Login and disables SearchEngine.
    QVERIFY(fixture.action(ActionId::Login)->isEnabled());
    QVERIFY(!fixture.action(ActionId::SearchEngine)->isEnabled());
}

void TestMainWindow::runsNoDisabledActionFromCode()
{
    FormFixture fixture;
    fixture.trigger(ActionId::Login); // detached: Login is not enabled
    QVERIFY(!fixture.form().rooms().session().loginForm().isVisible());
    // Refresh is disabled too before attaching, so triggering it sends nothing.
    fixture.trigger(ActionId::Refresh);
    QCOMPARE(fixture.sent(), QByteArrayList{});
}

void TestMainWindow::reportsAnErrorOfAUserAction()
{
    FormFixture fixture;
    // The handler is replaced by one that throws IoError; the throw must not escape trigger, and
    // its message must reach the error prompt verbatim.
    fixture.form().actions().setHandler(ActionId::GetUserInfo, [] {
        throw IoError(QStringLiteral("I/O error 13: cannot write"), EACCES);
    });
    fixture.trigger(ActionId::GetUserInfo);
    QCOMPARE(fixture.prompts.errors, QStringList{"I/O error 13: cannot write"});
}

void TestMainWindow::getUserInfoDoesNothing()
{
    FormFixture fixture;
    fixture.logIn();
    // Logged in, Get user info is enabled, yet triggering it sends nothing and shows no error.
    QVERIFY(fixture.action(ActionId::GetUserInfo)->isEnabled());
    fixture.trigger(ActionId::GetUserInfo);
    QCOMPARE(fixture.sent(), QByteArrayList{});
    QCOMPARE(fixture.prompts.errors, QStringList{});
}

void TestMainWindow::showsTheSoundSwitchInItsPicture()
{
    FormFixture fixture;
    for (const ActionId soundSwitch :
         {ActionId::ToggleAudioNotification, ActionId::ToggleEnterExitAudioNotification}) {
        // Both sound switches start off with the SoundOff image; each trigger flips checked state
        // and image together.
        QCOMPARE(fixture.form().actions().imageIndex(soundSwitch), ActionImage::SoundOff);
        fixture.trigger(soundSwitch);
        QVERIFY(fixture.action(soundSwitch)->isChecked());
        QCOMPARE(fixture.form().actions().imageIndex(soundSwitch), ActionImage::SoundOn);
        fixture.trigger(soundSwitch);
        QVERIFY(!fixture.action(soundSwitch)->isChecked());
        QCOMPARE(fixture.form().actions().imageIndex(soundSwitch), ActionImage::SoundOff);
    }
}

void TestMainWindow::discoversOnFirstShowOnly()
{
    FormFixture fixture;
    fixture.form().show();
    fixture.form().hide();
    fixture.form().show();
    // Show, hide and show again: DISCOVER goes out on the first show only.
    QCOMPARE(fixture.sent(), QByteArrayList{"ZOL_CLIENT_DISCOVER;"});
}

void TestMainWindow::attachesToAnEngineThatAnsweredDuringTheShow()
{
    FormFixture fixture;
    // DISCOVER leaves as the show begins, before the window is laid out; the engine's answer
    // waits in the socket until the event loop runs, and is handled then.
    fixture.form().show();
    // The peer waits for the program's first datagram, which must be DISCOVER alone.
    QVERIFY(fixture.engine().waitForReceived(1));
    QCOMPARE(fixture.engine().received(), QList<QByteArray>{"ZOL_CLIENT_DISCOVER;"});
    // Cleared so the next comparison holds only what follows the reply.
    fixture.engine().clear();
    // Answers on the port the DISCOVER came from; QTRY then polls until the program has sent
    // ATTACH.
    fixture.engine().sendTo(fixture.engine().lastSenderPort(), "ZOL_CLIENT_ENGINE_HERE;");
    QTRY_COMPARE(fixture.engine().received(), QList<QByteArray>{"ZOL_CLIENT_ATTACH;"});
}

void TestMainWindow::detachesOnceWhenClosedWhileAttached()
{
    FormFixture fixture;
    fixture.form().show();
    fixture.receive("ZOL_CLIENT_ATTACH;");
    // Discards what attaching sent, so only what closing sends is compared.
    fixture.sent();
    fixture.form().close();
    // A second close sends nothing more, leaving exactly one DETACH.
    fixture.form().close();
    QCOMPARE(fixture.sent(), QByteArrayList{"ZOL_CLIENT_DETACH;"});
}

void TestMainWindow::answersASecondStart_data()
{
    QTest::addColumn<bool>("attached");
    QTest::addColumn<QByteArrayList>("sent");

    // A second start while detached searches for the engine again with DISCOVER; while attached it
    // sends nothing.
    QTest::newRow("detached") << false << QByteArrayList{"ZOL_CLIENT_DISCOVER;"};
    QTest::newRow("attached") << true << QByteArrayList{};
}

void TestMainWindow::answersASecondStart()
{
    QFETCH(bool, attached);
    QFETCH(QByteArrayList, sent);

    FormFixture fixture;
    if (attached) {
        fixture.receive("ZOL_CLIENT_ATTACH;");
        fixture.sent();
    }
    // Called directly, with no second process involved.
    fixture.form().secondInstanceActivated();
    QCOMPARE(fixture.sent(), sent);
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
