/*
 * Exercises the rooms form's vector navigation end to end through FormFixture. Each test logs in,
 * feeds semicolon-separated engine messages with receive(), acts through an action, a view or
 * VectorNavigation itself, and then checks widgets, models and the messages the fixture recorded.
 * A bare fixture.sent() call before the act drains what setup sent, so the later comparison sees
 * only the act's messages, and tests that compare twice rely on the same draining. Data-driven
 * cases pair a _data function of QTest rows with the test that fetches them, and rowsOf flattens
 * the sub-vector model so whole rows compare as strings.
 */
#include "action_table.h"
#include "failed_to_join_arena_form.h"
#include "form_fixture.h"
#include "user_list_model.h"
#include "vector_list_model.h"
#include "vector_navigation.h"
#include "vector_tree.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

// QTest runs each private slot as a test; a slot named X_data fills the rows that X reads with
// QFETCH, and X then runs once per row.
class TestVectorNavigation : public QObject {
    Q_OBJECT

private slots:
    void entersWhatTheEngineReports_data();
    void entersWhatTheEngineReports();
    void asksForVectorsByTreeListAndGoUp_data();
    void asksForVectorsByTreeListAndGoUp();
    void switchesTheEnterExitSoundsOffWhenMoving_data();
    void switchesTheEnterExitSoundsOffWhenMoving();
    void listsSubVectors_data();
    void listsSubVectors();
    void sortsByAColumnClicked();
    void retriesARefusedPassword();
    void reportsOtherRefusalsInTheChat();
    void refreshesTheWholeState();
    void focusAloneMovesNobody();
    void keyboardEntersWhereTheCursorRests_data();
    void keyboardEntersWhereTheCursorRests();

private:
    // Renders every row of the sub-vector list as caption, image number, users, capacity,
    // sub-vector count and description joined by '|', so expected rows can be written as literal
    // strings.
    static QStringList rowsOf(const VectorListModel &model);
};

QStringList TestVectorNavigation::rowsOf(const VectorListModel &model)
{
    QStringList rows;
    for (int i = 0; i < model.rowCount(); ++i) {
        const VectorRow *row = model.rowAt(i);
        // The image is cast to int so it prints as a number; a row with 12 users, 3 sub-vectors,
        // capacity 16 and no description reads "Action|0|12|16|3|", the empty description leaving
        // a trailing bar.
        rows.append(QStringList{row->caption, QString::number(int(row->image)), row->users,
                                row->capacity, row->subVectors, row->description}
                        .join(u'|'));
    }
    return rows;
}

// Each row gives the engine's VECTOR message, the tree node selected beforehand (empty meaning the
// root), the expected edit text and selection afterwards, whether arena creation ends up allowed,
// and every message sent in reply.
void TestVectorNavigation::entersWhatTheEngineReports_data()
{
    QTest::addColumn<QByteArray>("vector");
    QTest::addColumn<QString>("selectedBefore");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("selectedAfter");
    QTest::addColumn<bool>("creationAllowed");
    QTest::addColumn<QByteArrayList>("sent");

    // With another node selected, a top-level report moves the selection to the root and a VECTOR
    // request for the root goes out before the chat mode switches to the general chat; with the
    // root already selected only the chat mode message is sent.
    QTest::newRow("top level, another node selected")
        << QByteArray("ZOL_CLIENT_VECTOR;;0;") << "Arena"
        << ""
        << "" << false
        << QByteArrayList{"ZOL_CLIENT_VECTOR;;;", "ZOL_CLIENT_CHATMODE;General Chat;"};
    QTest::newRow("top level, root already selected")
        << QByteArray("ZOL_CLIENT_VECTOR;;0;") << ""
        << ""
        << "" << false << QByteArrayList{"ZOL_CLIENT_CHATMODE;General Chat;"};
    // A known path becomes the selection without a VECTOR request going back, the third field 1
    // turns creation on, and the client asks for the path's sub-vectors instead.
    QTest::newRow("known node is selected without an enter command")
        << QByteArray("ZOL_CLIENT_VECTOR;Arena/PSP;1;") << ""
        << "Arena/PSP"
        << "Arena/PSP" << true
        << QByteArrayList{"ZOL_CLIENT_GET_VECTORS;Arena/PSP;", "ZOL_CLIENT_CHATMODE;Arena/PSP;"};
    // A path with no tree node still fills the edit and requests sub-vectors, but the selection
    // stays where it was.
    QTest::newRow("unknown node leaves the selection")
        << QByteArray("ZOL_CLIENT_VECTOR;Arena/Nowhere;0;") << "Arena"
        << "Arena/Nowhere"
        << "Arena" << false
        << QByteArrayList{"ZOL_CLIENT_GET_VECTORS;Arena/Nowhere;",
                          "ZOL_CLIENT_CHATMODE;Arena/Nowhere;"};
    // A message cut off after the path reads as creation not allowed.
    QTest::newRow("missing creation flag")
        << QByteArray("ZOL_CLIENT_VECTOR;Arena") << ""
        << "Arena"
        << "Arena" << false
        << QByteArrayList{"ZOL_CLIENT_GET_VECTORS;Arena;", "ZOL_CLIENT_CHATMODE;Arena;"};
}

void TestVectorNavigation::entersWhatTheEngineReports()
{
    QFETCH(QByteArray, vector);
    QFETCH(QString, selectedBefore);
    QFETCH(QString, edit);
    QFETCH(QString, selectedAfter);
    QFETCH(bool, creationAllowed);
    QFETCH(QByteArrayList, sent);

    FormFixture fixture;
    fixture.logIn();
    VectorTree &tree = fixture.form().rooms().navigation().tree();
    // The node is created before any message arrives so the known-node row can be found by path
    // and selected.
    tree.EnsureVectorNode(QStringLiteral("Arena/PSP"));
    QTreeWidget *view = tree.view();
    // The selection is set both before and after the setup messages because the first VECTOR
    // report may move it; the second call restores the state each row starts from.
    view->setCurrentItem(selectedBefore.isEmpty() ? tree.root()
                                                  : tree.FindVectorNode(selectedBefore));
    // A sub-vector and a joined user are received so the checks below can show that a new VECTOR
    // report empties both lists.
    fixture.receive("ZOL_CLIENT_VECTOR;Arena;1;");
    fixture.receive("ZOL_CLIENT_SUB_VECTOR;Arena/PSP;3;0;x;8;");
    fixture.receive("ZOL_CLIENT_JOINS_VECTOR;bob;");
    view->setCurrentItem(selectedBefore.isEmpty() ? tree.root()
                                                  : tree.FindVectorNode(selectedBefore));
    // Drains everything the setup sent.
    fixture.sent();

    fixture.receive(vector);

    QCOMPARE(fixture.find<QLineEdit>("VectorEdit")->text(), edit);
    QCOMPARE(VectorTree::VectorPathOf(view->currentItem()), selectedAfter);
    QCOMPARE(fixture.form().rooms().navigation().ArenaCreationAllowed(), creationAllowed);
    QCOMPARE(fixture.form().rooms().navigation().subVectors().rowCount(), 0);
    QCOMPARE(fixture.form().rooms().arenaUsers().rows().rowCount(), 0);
    // Once the report has been applied the navigation must be out of its selecting state,
    // whichever row ran.
    QVERIFY(!fixture.form().rooms().navigation().SelectingVectorNode());
    QCOMPARE(fixture.sent(), sent);
}

// The trailing empty field of each VECTOR request is the password, blank on all these moves; going
// up from the first level asks for the top level as an empty path, and from deeper down for the
// parent path.
void TestVectorNavigation::asksForVectorsByTreeListAndGoUp_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArrayList>("sent");

    QTest::newRow("go up from the first level")
        << "Arena"
        << "go up" << QByteArrayList{"ZOL_CLIENT_VECTOR;;;"};
    QTest::newRow("go up from deep down")
        << "Arena/PSP/Action"
        << "go up" << QByteArrayList{"ZOL_CLIENT_VECTOR;Arena/PSP;;"};
    QTest::newRow("double-click a sub-vector")
        << "Arena/PSP"
        << "double-click" << QByteArrayList{"ZOL_CLIENT_VECTOR;Arena/PSP/Action;;"};
    // At the top level the current path is empty, yet the request still joins it to the caption
    // with a slash, giving a path that starts with '/'.
    QTest::newRow("double-click at the top level")
        << ""
        << "double-click" << QByteArrayList{"ZOL_CLIENT_VECTOR;/Action;;"};
    // With no current row in the list, entering the chosen sub-vector sends nothing.
    QTest::newRow("double-click without a selected row")
        << "Arena/PSP"
        << "double-click nothing" << QByteArrayList{};
    QTest::newRow("select a tree node")
        << "Arena"
        << "tree" << QByteArrayList{"ZOL_CLIENT_VECTOR;Arena/PSP/Action;;"};
    // EnterVector is called directly with a path the tree lacks; it sends the request and also
    // creates the node.
    QTest::newRow("bookmark road") << "Arena"
                                   << "enter" << QByteArrayList{"ZOL_CLIENT_VECTOR;A/B;;"};
}

void TestVectorNavigation::asksForVectorsByTreeListAndGoUp()
{
    QFETCH(QString, current);
    QFETCH(QString, how);
    QFETCH(QByteArrayList, sent);

    FormFixture fixture;
    fixture.logIn();
    // The current vector is entered with creation off and one sub-vector named Action is reported
    // beneath it; at the top level the prefix is empty, so its path is just the caption.
    fixture.receive("ZOL_CLIENT_VECTOR;" + current.toLatin1() + ";0;");
    const QString prefix = current.isEmpty() ? QString() : current + u'/';
    fixture.receive("ZOL_CLIENT_SUB_VECTOR;" + (prefix + QStringLiteral("Action")).toLatin1() +
                    ";2;0;x;4;");
    fixture.sent();
    auto *list = fixture.find<QTreeView>("VectorListView");
    VectorNavigation &navigation = fixture.form().rooms().navigation();

    if (how == u"go up") {
        fixture.trigger(ActionId::GoUpVector);
    } else if (how.startsWith(u"double-click")) {
        // The plain double-click row makes the first list row current; the "nothing" row skips
        // this so enterChosenSubVector runs with no current index.
        if (how == u"double-click")
            list->setCurrentIndex(fixture.form().rooms().navigation().subVectors().index(0, 0));
        navigation.enterChosenSubVector();
    } else if (how == u"tree") {
        // Making an ensured node current in the tree view is enough to send the enter request for
        // it.
        fixture.form().rooms().navigation().tree().view()->setCurrentItem(
            fixture.form().rooms().navigation().tree().EnsureVectorNode(
                QStringLiteral("Arena/PSP/Action")));
    } else {
        navigation.EnterVector(QStringLiteral("A/B"));
        QVERIFY(fixture.form().rooms().navigation().tree().FindVectorNode(QStringLiteral("A/B")));
    }
    QCOMPARE(fixture.sent(), sent);
}

// Moves started by a report, a tree selection or Go Up clear the enter/exit sound switch; entering
// through EnterVector leaves it on.
void TestVectorNavigation::switchesTheEnterExitSoundsOffWhenMoving_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("stillOn");

    QTest::newRow("engine reports a vector") << "VECTOR" << false;
    QTest::newRow("tree selection") << "tree" << false;
    QTest::newRow("go up") << "go up" << false;
    QTest::newRow("bookmark road keeps them") << "enter" << true;
}

void TestVectorNavigation::switchesTheEnterExitSoundsOffWhenMoving()
{
    QFETCH(QString, how);
    QFETCH(bool, stillOn);

    FormFixture fixture;
    fixture.logIn();
    fixture.receive("ZOL_CLIENT_VECTOR;Arena;0;");
    // Triggering the action once switches the sounds on, which the next check confirms.
    fixture.trigger(ActionId::ToggleEnterExitAudioNotification);
    QVERIFY(fixture.action(ActionId::ToggleEnterExitAudioNotification)->isChecked());
    // The switch is turned off, not chosen: no user action runs inside a message handler.
    QSignalSpy chosen(fixture.action(ActionId::ToggleEnterExitAudioNotification),
                      &QAction::triggered);

    if (how == u"VECTOR")
        fixture.receive("ZOL_CLIENT_VECTOR;Arena/PSP;0;");
    else if (how == u"tree")
        fixture.form().rooms().navigation().tree().view()->setCurrentItem(
            fixture.form().rooms().navigation().tree().root());
    else if (how == u"go up")
        fixture.trigger(ActionId::GoUpVector);
    else
        fixture.form().rooms().navigation().EnterVector(QStringLiteral("Arena/PSP"));

    QCOMPARE(fixture.action(ActionId::ToggleEnterExitAudioNotification)->isChecked(), stillOn);
    // The action's image follows the checked state, so a cleared switch also shows the sound-off
    // image.
    QCOMPARE(fixture.form().actions().imageIndex(ActionId::ToggleEnterExitAudioNotification),
             stillOn ? ActionImage::SoundOn : ActionImage::SoundOff);
    QCOMPARE(chosen.count(), 0);
}

void TestVectorNavigation::focusAloneMovesNobody()
{
    FormFixture fixture;
    fixture.logIn();
    fixture.receive("ZOL_CLIENT_VECTOR;Arena/Mine;0;"); // made by a user: no node in the tree
    fixture.sent();
    auto *tree = fixture.find<QTreeWidget>("VectorTreeView");
    // Receiving a vector with no tree node leaves nothing selected, so the focus step below starts
    // from an empty selection.
    QVERIFY(tree->selectedItems().isEmpty());

    // Tabbing into the tree makes the view pick a current item for the keyboard; that alone must
    // not send anything.
    QFocusEvent tabbedInto(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(tree, &tabbedInto);
    QVERIFY(tree->currentItem()); // the view made a node current for the keyboard
    QCOMPARE(fixture.sent(), QByteArrayList{});

    // Choosing a node still moves the user, once the cursor rests there.
    VectorNavigation &navigation = fixture.form().rooms().navigation();
    // A short rest keeps the wait below quick; a keyboard move is held back until the cursor has
    // stayed put this long.
    navigation.setKeyboardRest(std::chrono::milliseconds(20));
    QTest::keyClick(tree, Qt::Key_Down);
    // QTRY_VERIFY keeps processing events until the held move has gone out or the default timeout
    // passes.
    QTRY_VERIFY(!navigation.keyboardMovePending());
    QCOMPARE(fixture.sent().size(), 1);
}

void TestVectorNavigation::keyboardEntersWhereTheCursorRests_data()
{
    // walk lists the steps: "Down" and "Return" are key presses, "type:" types the rest as
    // type-ahead, "click:" clicks the item of that exact name; sentAtOnce is what the walk sends
    // before any wait, sentAfterRest what follows once the rest has passed.
    QTest::addColumn<QStringList>("walk");
    QTest::addColumn<QByteArrayList>("sentAtOnce");
    QTest::addColumn<QByteArrayList>("sentAfterRest");

    const QByteArray monster = "ZOL_CLIENT_VECTOR;Arena/Monster;;";
    // From the root, three Down presses pass Arena and the first arena and stop on the second, so
    // only that one is entered, and only after the rest.
    QTest::newRow("arrows pass over arenas, the rest enters one")
        << QStringList{"Down", "Down", "Down"} << QByteArrayList{}
        << QByteArrayList{"ZOL_CLIENT_VECTOR;Arena/Mario Kart;;"};
    // A fourth Down reaches the third arena, and Return sends its request at once, leaving nothing
    // pending.
    QTest::newRow("Enter enters at once") << QStringList{"Down", "Down", "Down", "Down", "Return"}
                                          << QByteArrayList{monster} << QByteArrayList{};
    // Typing M first lands on the earlier arena beginning with M, then "Mo" moves on; only the
    // final stop is entered once the rest passes.
    QTest::newRow("type-ahead passes Mario Kart on the way")
        << QStringList{"type:Mo"} << QByteArrayList{} << QByteArrayList{monster};
    QTest::newRow("a click enters at once")
        << QStringList{"click:Monster"} << QByteArrayList{monster} << QByteArrayList{};
}

void TestVectorNavigation::keyboardEntersWhereTheCursorRests()
{
    QFETCH(QStringList, walk);
    QFETCH(QByteArrayList, sentAtOnce);
    QFETCH(QByteArrayList, sentAfterRest);

    FormFixture fixture;
    fixture.logIn();
    // Four arenas under Arena, listed in the order the tree sorts them, so each Down press lands
    // on a known row.
    for (const char *arena : {"Arena/Chess", "Arena/Mario Kart", "Arena/Monster", "Arena/Puzzle"})
        fixture.receive("ZOL_CLIENT_SUB_VECTOR;" + QByteArray(arena) + ";1;0;x;2;");
    VectorNavigation &navigation = fixture.form().rooms().navigation();
    navigation.setKeyboardRest(std::chrono::milliseconds(50));
    auto *tree = fixture.find<QTreeWidget>("VectorTreeView");
    // The form is shown and expanded so key presses, type-ahead and item rectangles act on
    // laid-out rows.
    fixture.form().show();
    tree->expandAll();
    // NoUpdate moves the cursor to the root without selecting it, so the walk starts without an
    // enter request.
    tree->setCurrentItem(navigation.tree().root(), 0, QItemSelectionModel::NoUpdate);
    fixture.sent();

    for (const QString &step : walk) {
        if (step.startsWith(u"type:")) {
            QTest::keyClicks(tree, step.mid(5));
        } else if (step.startsWith(u"click:")) {
            const QList<QTreeWidgetItem *> found =
                tree->findItems(step.mid(6), Qt::MatchExactly | Qt::MatchRecursive);
            QCOMPARE(found.size(), 1);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(found.first()).center());
        } else {
            QTest::keyClick(tree, step == u"Down" ? Qt::Key_Down : Qt::Key_Return);
        }
    }
    QCOMPARE(fixture.sent(), sentAtOnce);
    // A move is pending right after the walk exactly when a rest-triggered request is still
    // expected.
    QCOMPARE(navigation.keyboardMovePending(), !sentAfterRest.isEmpty());
    QTRY_VERIFY(!navigation.keyboardMovePending());
    QCOMPARE(fixture.sent(), sentAfterRest);
}

void TestVectorNavigation::listsSubVectors_data()
{
    // Each row lists messages received after entering a second-level vector, the rows the list
    // should then hold, and whether the first message's path must also get a tree node.
    QTest::addColumn<QByteArrayList>("messages");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("treeNode");

    // A plain sub-vector's fields are path, users, sub-vector count, an unread field and capacity,
    // so 12;3;ignored;16 becomes users 12, capacity 16 and 3 sub-vectors with image 0, captioned
    // by the last path level.
    QTest::newRow("inside the current vector")
        << QByteArrayList{"ZOL_CLIENT_SUB_VECTOR;Arena/PSP/Action;12;3;ignored;16;"}
        << QStringList{"Action|0|12|16|3|"} << true;
    // A sub-vector outside the current vector still gets its tree node but no list row.
    QTest::newRow("outside: only the tree node")
        << QByteArrayList{"ZOL_CLIENT_SUB_VECTOR;Arena/Other/Action;1;0;x;2;"} << QStringList{}
        << true;
    // A second report of the same path overwrites its row instead of adding one.
    QTest::newRow("the same twice: one row, updated")
        << QByteArrayList{"ZOL_CLIENT_SUB_VECTOR;Arena/PSP/Action;1;0;x;2;",
                          "ZOL_CLIENT_SUB_VECTOR;Arena/PSP/Action;5;1;x;8;"}
        << QStringList{"Action|0|5|8|1|"} << true;
    // User arenas carry path, users, sub-vector count, password flag, capacity and a
    // percent-encoded description; a clear flag gives image 1, the description arrives decoded,
    // and no tree node is made.
    QTest::newRow("user arena, open, with its description")
        << QByteArrayList{"ZOL_CLIENT_USER_SUB_VECTOR;Arena/PSP/bob;2;0;0;4;fun%20%E3%81%82;"}
        << QStringList{"bob|1|2|4|0|fun \u3042"} << false;
    // A set password flag gives image 2.
    QTest::newRow("user arena with a password")
        << QByteArrayList{"ZOL_CLIENT_USER_SUB_VECTOR;Arena/PSP/bob;2;0;1;4;x;"}
        << QStringList{"bob|2|2|4|0|x"} << false;
    // A later plain report of the same path resets the image to 0 and takes its numbers, but keeps
    // the user arena's description.
    QTest::newRow("sub-vector after user arena: image 0, description stays")
        << QByteArrayList{"ZOL_CLIENT_USER_SUB_VECTOR;Arena/PSP/bob;2;0;1;4;mine;",
                          "ZOL_CLIENT_SUB_VECTOR;Arena/PSP/bob;3;0;x;6;"}
        << QStringList{"bob|0|3|6|0|mine"} << true;
    // An update carries only users and sub-vector count; for a path not listed, even outside the
    // current vector, it adds a row with image -1 and an empty capacity.
    QTest::newRow("update of an unknown row adds it without image")
        << QByteArrayList{"ZOL_CLIENT_SUB_VECTOR_UPDATE;Anywhere/Action;7;2;"}
        << QStringList{"Action|-1|7||2|"} << false;
    QTest::newRow("update keeps capacity and description")
        << QByteArrayList{"ZOL_CLIENT_USER_SUB_VECTOR;Arena/PSP/bob;2;0;0;4;d;",
                          "ZOL_CLIENT_SUB_VECTOR_UPDATE;Arena/PSP/bob;9;1;"}
        << QStringList{"bob|1|9|4|1|d"} << false;
    // Removing a listed path drops its row; removing an unlisted one changes nothing.
    QTest::newRow("removed row") << QByteArrayList{"ZOL_CLIENT_SUB_VECTOR;Arena/PSP/A;1;0;x;2;",
                                                   "ZOL_CLIENT_SUB_VECTOR;Arena/PSP/B;1;0;x;2;",
                                                   "ZOL_CLIENT_REMOVE_SUB_VECTOR;Arena/PSP/A;",
                                                   "ZOL_CLIENT_REMOVE_SUB_VECTOR;Arena/PSP/none;"}
                                 << QStringList{"B|0|1|2|0|"} << false;
    // Captions differing only in letter case make two rows.
    QTest::newRow("captions count letter case")
        << QByteArrayList{"ZOL_CLIENT_SUB_VECTOR;Arena/PSP/a;1;0;x;2;",
                          "ZOL_CLIENT_SUB_VECTOR;Arena/PSP/A;1;0;x;2;"}
        << QStringList{"a|0|1|2|0|", "A|0|1|2|0|"} << false;
}

void TestVectorNavigation::listsSubVectors()
{
    QFETCH(QByteArrayList, messages);
    QFETCH(QStringList, rows);
    QFETCH(bool, treeNode);

    FormFixture fixture;
    fixture.logIn();
    fixture.receive("ZOL_CLIENT_VECTOR;Arena/PSP;0;");
    for (const QByteArray &message : messages)
        fixture.receive(message);
    QCOMPARE(rowsOf(fixture.form().rooms().navigation().subVectors()), rows);
    if (treeNode) {
        // Reads past the message name so the next field is the first message's path.
        FieldReader reader{messages.first(), 0};
        NextField(reader);
        QVERIFY(fixture.form().rooms().navigation().tree().FindVectorNode(
            QString::fromUtf8(NextField(reader))));
    }
}

void TestVectorNavigation::sortsByAColumnClicked()
{
    FormFixture fixture;
    fixture.logIn();
    fixture.receive("ZOL_CLIENT_VECTOR;Arena;0;");
    // Each entry supplies caption and users, making rows c with 10 users, a with 9 and b with 100.
    for (const char *row : {"c;10", "a;9", "b;100"})
        fixture.receive("ZOL_CLIENT_SUB_VECTOR;Arena/" + QByteArray(row) + ";0;x;0;");
    auto *list = fixture.find<QTreeView>("VectorListView");
    list->setCurrentIndex(fixture.form().rooms().navigation().subVectors().index(0, 0)); // "c"
    const auto captions = [&] {
        QStringList names;
        for (const QString &row : rowsOf(fixture.form().rooms().navigation().subVectors()))
            names.append(row.section(u'|', 0, 0));
        return names;
    };

    // Users sort as numbers, 9, 10, 100, giving a, c, b; sorted as text, 100 would come before 9.
    emit list->header()->sectionClicked(1); // 人数, as numbers
    QCOMPARE(captions(), (QStringList{"a", "c", "b"}));
    // A second click on the same header leaves the order unchanged rather than reversing it.
    emit list->header()->sectionClicked(1);
    QCOMPARE(captions(), (QStringList{"a", "c", "b"}));
    // Column 0 sorts by caption.
    emit list->header()->sectionClicked(0);
    QCOMPARE(captions(), (QStringList{"a", "b", "c"}));
    // The selection moves with its row.
    QCOMPARE(fixture.form().rooms().navigation().subVectors().rowAt(list->currentIndex())->caption,
             QStringLiteral("c"));
}

void TestVectorNavigation::retriesARefusedPassword()
{
    FormFixture fixture;
    fixture.logIn();
    TFailedToJoinArenaForm &dialog = fixture.form().rooms().navigation().failedToJoinForm();
    // A refusal whose reason is the rejected-password text opens the password dialog for that path
    // instead of writing to the chat.
    fixture.receive("ZOL_CLIENT_VECTOR_DISALLOWED;Arena/x;The supplied password was rejected.;");
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.VectorStaticText->text(), QStringLiteral("Arena/x"));
    QCOMPARE(dialog.PasswordEdit->echoMode(), QLineEdit::Password);

    QTest::keyClicks(dialog.PasswordEdit, QStringLiteral("secret"));
    QTest::keyClick(dialog.PasswordEdit, Qt::Key_Return);
    // Return in the password field resends the request with the typed password as its last field
    // and hides the dialog.
    QCOMPARE(fixture.sent(), QByteArrayList{"ZOL_CLIENT_VECTOR;Arena/x;secret;"});
    QVERIFY(!dialog.isVisible());
    QCOMPARE(fixture.chatText(), QString());

    // The password stays for the next time; Close sends nothing.
    fixture.receive("ZOL_CLIENT_VECTOR_DISALLOWED;Arena/y;The supplied password was rejected.;");
    QCOMPARE(dialog.PasswordEdit->text(), QStringLiteral("secret"));
    // Closing with the button hides the dialog without sending a request.
    dialog.closeButton->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(fixture.sent(), QByteArrayList{});
}

void TestVectorNavigation::reportsOtherRefusalsInTheChat()
{
    FormFixture fixture;
    fixture.logIn();
    // Any other reason goes to the chat after a fixed prefix, and the password dialog stays
    // hidden.
    fixture.receive("ZOL_CLIENT_VECTOR_DISALLOWED;Arena/x;The arena is full.;");
    QVERIFY(!fixture.form().rooms().navigation().failedToJoinForm().isVisible());
    QCOMPARE(fixture.chatText(), QStringLiteral("[12:05]Vector disallowed. The arena is full."));
}

void TestVectorNavigation::refreshesTheWholeState()
{
    FormFixture fixture;
    fixture.logIn();
    // Refresh asks the engine for the whole state in one message.
    fixture.trigger(ActionId::Refresh);
    QCOMPARE(fixture.sent(), QByteArrayList{"ZOL_CLIENT_GETSTATE;"});
}

// QTEST_MAIN supplies main() with the application object the widgets need; the moc include is
// required because the Q_OBJECT test class is declared in this source file.
QTEST_MAIN(TestVectorNavigation)
#include "tst_vector_navigation.moc"
