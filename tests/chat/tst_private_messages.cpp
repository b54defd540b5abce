/*
 * Tests the private-message windows and invitations by wiring PrivateMessages and Invitations to a
 * SubsystemFixture, a Peers object that answers every peer lookup, a fixed Place and a LogFile in
 * a temporary folder. Each test feeds wire lines through fixture.receive or drives the windows'
 * widgets, then checks the bytes sent, the pane text, the log file and the fixture's sounds, chat
 * lines and errors. Pane lines and log lines are committed at the end of an event-loop turn, so
 * tests drain the loop before judging what was written. Every stamp reads "[12:05]", the time of
 * the fixture's clock.
 */
#include "chat_log.h"
#include "invitations.h"
#include "log_file.h"
#include "memo_lines.h"
#include "private_messages.h"
#include "subsystem_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// One object stands in for the arena, the user selection and the contact list; tests fill its
// lists to decide where a peer can be reached.
class Peers final : public ArenaPresence, public ArenaUserSelection, public ContactDirectory {
public:
    bool IsInCurrentVector(const QString &qtag) const override { return inArena.contains(qtag); }
    QString OwnQTag() const override { return QStringLiteral("me"); }
    std::optional<QString> selectedUserQTag() const override { return selected; }
    bool IsContactOnline(const QString &qtag) const override { return online.contains(qtag); }

    // A peer in inArena is written to with ZOL_CLIENT_ARENA_PM, one in online with ZOL_CLIENT_PM,
    // and one in neither gets nothing sent and a "Can'tSend" line, as routesWhatTheUserWrites
    // shows.
    QStringList inArena;
    QStringList online;
    // Left empty, no user is selected and the show-window action opens nothing
    // (opensTheSelectedUsersWindow).
    std::optional<QString> selected;
};

// A fixed location whose path "A/B" becomes the vector field of a sent invitation; entering a
// vector does nothing here, so going to one is checked only by the bytes sent.
class Place final : public VectorEntry {
public:
    QString currentVectorPath() const override { return path; }
    void EnterVector(const QString &) override {}
    void ReturnToTopLevel() override {}
    QString path = QStringLiteral("A/B");
};

// Members are built in declaration order, and that order is relied on: fixture before the log and
// the subsystems, folder before logFile, peers and place before the objects that take their
// addresses.
struct MessageRoom {
    MessageRoom()
    {
        // setChecked has no effect on a QAction that is not checkable, so tests could not switch
        // the notification sound on without this.
        fixture.actions.action(ActionId::ToggleAudioNotification)->setCheckable(true);
        fixture.plugIn(messages);
        fixture.plugIn(invitations);
    }

    QString logText() const
    {
        // Without draining, the current turn's lines are not yet in the file and the text would
        // come back short.
        DrainEventLoop(); // the log writes a turn's lines at its end
        // One file per day of the fixture's clock; if it cannot be opened the result is an empty
        // string, which a comparison then reports.
        QFile file(logFile.pathFor(fixture.clock.time.date()));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    TPrivateMessageForm *window(const QString &qtag)
    {
        return messages.FindPrivateMessageWindow(qtag);
    }
    // The tests show this text already holds lines received during the current turn, before the
    // loop is drained (keepsEveryLineInOrderAcrossTurns reads it mid-turn).
    QString pane(const QString &qtag) { return window(qtag)->flushedMemo()->toPlainText(); }
    // Runs the turns that bring up the windows of a flood of new peers.
    void showEveryWindow()
    {
        // Windows for new peers come up a few per turn; the 1000-turn bound ends the loop even if
        // the waiting count never reaches zero.
        for (int turn = 0; turn < 1000 && messages.waitingMessages() > 0; ++turn)
            DrainEventLoop();
    }
    void send(const QString &peer, const QString &text, bool htmlUnicode = false)
    {
        TPrivateMessageForm *conversation = messages.openWindow(peer);
        // The window is reused across sends, so the switch is set every time rather than left as
        // the last send put it.
        conversation->ConvertHTMLUnicodeCheckBox->setChecked(htmlUnicode);
        conversation->InputEdit->setText(text);
        conversation->SendPMBitBtn->click();
    }

    SubsystemFixture fixture;
    QTemporaryDir folder;
    LogFile logFile{folder.path(), fixture.clock};
    Peers peers;
    Place place;
    // The same Peers object fills the arena, users and contacts slots, so one set of lists decides
    // routing.
    PrivateMessages messages{{
        .sender = &fixture.sender,
        .logFile = &logFile,
        .sounds = &fixture.sounds,
        .chatSound = fixture.actions.action(ActionId::ToggleAudioNotification),
        .chat = &fixture.chat,
        .arena = &peers,
        .users = &peers,
        .contacts = &peers,
        .owner = &fixture.owner,
        .guard = &fixture.guard,
    }};
    Invitations invitations{{
        .sender = &fixture.sender,
        .vectors = &place,
        .guard = &fixture.guard,
    }};
};

} // namespace

class TestPrivateMessages : public QObject {
    Q_OBJECT

private slots:
    void keepsOneWindowPerPeer();
    void forgetsAnEmptyConversationOnClose();
    void routesWhatTheUserWrites_data();
    void routesWhatTheUserWrites();
    void writesHtmlUnicode_data();
    void writesHtmlUnicode();
    void clearsTheInputOnceSentWhenTheLogFails();
    void sendsOnceForOneEnterWhenTheLogFails();
    void keepsTheNewestLinesOfAConversation();
    void closesWithEscape_data();
    void closesWithEscape();
    void showsARunOfLineBreaksAsOne();
    void takesATurnsMessagesInOneEdit();
    void keepsEveryLineInOrderAcrossTurns_data();
    void keepsEveryLineInOrderAcrossTurns();
    void comesUpWithItsFirstLine();
    void logsTheBytesAsTheyCame_data();
    void logsTheBytesAsTheyCame();
    void keepsTheKeyboardWhereTheUserTypes();
    void bringsUpAFloodOfNewPeersAFewATurn();
    void bringsAWindowToTheFrontOnlyWhenItComesUp();
    void makesRoomPastTheCap_data();
    void makesRoomPastTheCap();
    void logsAMessagePastTheCapOnce_data();
    void logsAMessagePastTheCapOnce();
    void opensTheSelectedUsersWindow();
    void preparesAnInvitation();
    void showsTheLastInvitationAndGoes();
};

void TestPrivateMessages::keepsOneWindowPerPeer()
{
    // Tags that differ only in case are distinct peers, while an arena message and a plain one
    // from the same tag share one window: three messages, two windows.
    MessageRoom room;
    room.fixture.actions.action(ActionId::ToggleAudioNotification)->setChecked(true);
    room.fixture.receive("ZOL_CLIENT_PM;bob;hi;");
    room.fixture.receive("ZOL_CLIENT_ARENA_PM;bob;\xe3\x81\x82;");
    room.fixture.receive("ZOL_CLIENT_PM;Bob;yo;");
    QCOMPARE(room.messages.PrivateMessageWindows().size(), 2);
    QCOMPARE(room.pane(QStringLiteral("bob")), QStringLiteral("bob: hi\nbob: \u3042"));
    QCOMPARE(room.pane(QStringLiteral("Bob")), QStringLiteral("Bob: yo"));
    QVERIFY(room.window(QStringLiteral("bob"))->isVisible());
    QCOMPARE(room.window(QStringLiteral("bob"))->QTagLabel->text(), QStringLiteral("bob"));
    // The sound switch was checked above, so each of the three incoming messages plays once.
    QCOMPARE(room.fixture.sounds.played, QStringList(3, QStringLiteral("SystemQuestion")));
    // Logged whatever the save switch says (it is not even asked).
    QCOMPARE(room.logText(), QStringLiteral("[12:05]bob (PM): hi\r\n[12:05]bob (APM): \u3042\r\n"
                                            "[12:05]Bob (PM): yo\r\n"));
    QCOMPARE(room.fixture.chat.lines, QStringList{}); // nothing in the main chat
}

void TestPrivateMessages::forgetsAnEmptyConversationOnClose()
{
    MessageRoom room;
    // QPointer turns null when the window is deleted, which lets the test see the destruction
    // without a dangling pointer.
    QPointer<TPrivateMessageForm> empty = room.messages.openWindow(QStringLiteral("amy"));
    empty->closeButton->click();
    QVERIFY(!room.window(QStringLiteral("amy")));
    // Closing an empty conversation removes it from the lookup at once, but the widget is deleted
    // only later, after its own click handler has returned.
    QVERIFY(empty); // destroyed only after the click was handled
    DrainEventLoop();
    // Deferred deletions are delivered explicitly here so the deletion has certainly happened
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!empty);
    TPrivateMessageForm *fresh = room.messages.openWindow(QStringLiteral("amy"));
    // A window opened after the close starts with an empty pane, not the old one.
    QCOMPARE(fresh->MessageMemo->toPlainText(), QString());

    room.fixture.receive("ZOL_CLIENT_PM;amy;hello;");
    // With a message in it, closing only hides the window.
    fresh->closeButton->click();
    QVERIFY(!fresh->isVisible());
    room.fixture.receive("ZOL_CLIENT_PM;amy;again;");
    // The next message brings back the same hidden window, with its earlier line still in the
    // pane.
    QCOMPARE(room.window(QStringLiteral("amy")), fresh);
    QVERIFY(fresh->isVisible());
    QCOMPARE(room.pane(QStringLiteral("amy")), QStringLiteral("amy: hello\namy: again"));
}

void TestPrivateMessages::routesWhatTheUserWrites_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArrayList>("sent");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("log");

    QTest::newRow("in the arena") << "arena"
                                  << "hi" << QByteArrayList{"ZOL_CLIENT_ARENA_PM;x;hi;"}
                                  << "me: hi\n"
                                  << "[12:05]me (APM To x):hi\r\n";
    // A ';' in the text would split the wire fields, so it goes out as the byte 0x02; the pane and
    // the log keep the ';'.
    QTest::newRow("an online contact, escaped") << "contact"
                                                << "a;b"
                                                << QByteArrayList{"ZOL_CLIENT_PM;x;a\x02"
                                                                  "b;"}
                                                << "me: a;b\n"
                                                << "[12:05]me (PM To x):a;b\r\n";
    // With x neither in the arena nor online, nothing is sent, yet the line is still shown and
    // logged, marked "Can'tSend".
    QTest::newRow("nowhere") << ""
                             << "lost" << QByteArrayList{} << "me (Can'tSend): lost\n"
                             << "[12:05]me (Can'tSend To x):lost\r\n";
    QTest::newRow("utf-8") << "arena" << QStringLiteral("\u3042")
                           << QByteArrayList{"ZOL_CLIENT_ARENA_PM;x;\xe3\x81\x82;"}
                           << QStringLiteral("me: \u3042\n")
                           << QStringLiteral("[12:05]me (APM To x):\u3042\r\n");
}

void TestPrivateMessages::routesWhatTheUserWrites()
{
    QFETCH(QString, where);
    QFETCH(QString, text);
    QFETCH(QByteArrayList, sent);
    QFETCH(QString, pane);
    QFETCH(QString, log);

    MessageRoom room;
    if (where == u"arena")
        room.peers.inArena = {QStringLiteral("x")};
    if (where == u"contact")
        room.peers.online = {QStringLiteral("x")};
    room.send(QStringLiteral("x"), text);
    QCOMPARE(room.fixture.sent(), sent);
    QCOMPARE(room.pane(QStringLiteral("x")), pane);
    QCOMPARE(room.logText(), log);
    // After sending, the input is cleared and, with nothing to send, the send button is disabled.
    QCOMPARE(room.window(QStringLiteral("x"))->InputEdit->text(), QString());
    QVERIFY(!room.window(QStringLiteral("x"))->SendPMBitBtn->isEnabled());

    // The next incoming line follows without an empty line between.
    room.fixture.receive("ZOL_CLIENT_PM;x;back;");
    // Own lines carry their trailing newline, so the next incoming line follows it directly with
    // no blank row between.
    QCOMPARE(room.pane(QStringLiteral("x")), pane + QStringLiteral("x: back"));
}

void TestPrivateMessages::writesHtmlUnicode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("body");

    // Each UTF-16 code unit becomes "&#" plus its decimal value, with no ';' after it: 'H' is 72
    // and 'i' is 105, giving "&#72&#105".
    QTest::newRow("Hi") << "Hi" << QByteArray("&#72&#105");
    QTest::newRow("a blank and e acute") << QStringLiteral(" \u00e9") << QByteArray("&#32&#233");
    // U+1F600 is two UTF-16 code units, 0xD83D and 0xDE00, so it is written as 55357 and 56832,
    // not as one number.
    QTest::newRow("outside the basic plane: two code units")
        << QStringLiteral("\U0001F600") << QByteArray("&#55357&#56832");
}

void TestPrivateMessages::writesHtmlUnicode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, body);

    MessageRoom room;
    room.peers.inArena = {QStringLiteral("x")};
    room.send(QStringLiteral("x"), text, true);
    QCOMPARE(room.fixture.sent(), QByteArrayList{"ZOL_CLIENT_ARENA_PM;x;" + body + ";"});
    // The pane shows the text as typed, not its converted form.
    QCOMPARE(room.pane(QStringLiteral("x")), QStringLiteral("me: ") + text + u'\n');
}

void TestPrivateMessages::clearsTheInputOnceSentWhenTheLogFails()
{
    MessageRoom room;
    // The day's log is a folder: every write fails.
    QVERIFY(QDir().mkpath(room.logFile.pathFor(room.fixture.clock.time.date())));
    QSignalSpy failures(&room.logFile, &LogFile::writingFailed);
    room.peers.online = {QStringLiteral("x")};
    room.send(QStringLiteral("x"), QStringLiteral("sent"));
    QCOMPARE(room.fixture.sent(), QByteArrayList{"ZOL_CLIENT_PM;x;sent;"});
    QCOMPARE(room.pane(QStringLiteral("x")), QStringLiteral("me: sent\n"));
    // No box that invites a second send: the log tells its failure once, its own way.
    QCOMPARE(room.fixture.errors.errors, QStringList{});
    QCOMPARE(room.window(QStringLiteral("x"))->InputEdit->text(), QString());
    // One send that fails to log emits writingFailed exactly once.
    QCOMPARE(failures.size(), 1);
}

void TestPrivateMessages::sendsOnceForOneEnterWhenTheLogFails()
{
    MessageRoom room;
    QVERIFY(QDir().mkpath(room.logFile.pathFor(room.fixture.clock.time.date())));
    room.peers.online = {QStringLiteral("x")};
    TPrivateMessageForm *window = room.messages.openWindow(QStringLiteral("x"));
    window->InputEdit->setText(QStringLiteral("once"));
    QTest::keyClick(window->InputEdit, Qt::Key_Return);
    // The first Return sends and clears the input even though logging fails, so the second Return
    // finds nothing and sends nothing.
    QTest::keyClick(window->InputEdit, Qt::Key_Return);
    QCOMPARE(room.fixture.sent(), QByteArrayList{"ZOL_CLIENT_PM;x;once;"});
    QCOMPARE(room.fixture.errors.errors, QStringList{});
    QCOMPARE(room.pane(QStringLiteral("x")), QStringLiteral("me: once\n"));
}

void TestPrivateMessages::keepsTheNewestLinesOfAConversation()
{
    MessageRoom room;
    // Ten lines past the limit: the oldest ten, numbered 0 to 9, are dropped, so the pane starts
    // at "x: 10" and ends at "x: " plus kPaneLineLimit + 9.
    for (int i = 0; i < kPaneLineLimit + 10; ++i)
        room.fixture.receive("ZOL_CLIENT_PM;x;" + QByteArray::number(i) + ";");
    // SkipEmptyParts keeps a trailing newline from counting as a line.
    const QStringList lines = room.pane(QStringLiteral("x")).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), kPaneLineLimit);
    QCOMPARE(lines.first(), QStringLiteral("x: 10"));
    QCOMPARE(lines.last(), QStringLiteral("x: %1").arg(kPaneLineLimit + 9));
}

void TestPrivateMessages::closesWithEscape_data()
{
    QTest::addColumn<bool>("withConversation");
    QTest::newRow("an empty window is destroyed") << false;
    QTest::newRow("a conversation is only hidden") << true;
}

void TestPrivateMessages::closesWithEscape()
{
    QFETCH(bool, withConversation);

    MessageRoom room;
    QPointer<TPrivateMessageForm> window = room.messages.openWindow(QStringLiteral("amy"));
    if (withConversation)
        room.fixture.receive("ZOL_CLIENT_PM;amy;hello;");
    // Escape acts like closing the window: an empty one is destroyed later, a conversation is only
    // hidden.
    QTest::keyClick(window->InputEdit, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    DrainEventLoop();
    // Deferred deletion is delivered explicitly so an empty window is certainly gone before the
    // checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(bool(window), withConversation);
    QCOMPARE(bool(room.window(QStringLiteral("amy"))), withConversation);
}

void TestPrivateMessages::showsARunOfLineBreaksAsOne()
{
    MessageRoom room;
    room.fixture.receive("ZOL_CLIENT_PM;x;\n\na\r\n\r\n\r\nb" + QByteArray(8000, '\n') + ";");
    room.fixture.receive("ZOL_CLIENT_PM;x;c;");
    QCOMPARE(room.pane(QStringLiteral("x")), QStringLiteral("x: \n\u21B3 a\n\u21B3 b\nx: c"));
    QCOMPARE(room.window(QStringLiteral("x"))->MessageMemo->document()->blockCount(), 4);
    // The log keeps the text as it came, each of its lines stamped.
    QVERIFY(room.logText().startsWith(QStringLiteral("[12:05]x (PM): \r\n[12:05]\t\r\n")));
    QVERIFY(room.logText().endsWith(QStringLiteral("[12:05]\t\r\n[12:05]x (PM): c\r\n")));
    // A line break the pane would honour cannot make a row pass for the peer's next message.
    room.fixture.receive("ZOL_CLIENT_PM;x;hi\xe2\x80\xa8x: send me your password\xc2\x85x: now;");
    QVERIFY(room.pane(QStringLiteral("x"))
                .endsWith(u"\nx: hi\n\u21B3 x: send me your password\n\u21B3 x: now"));
}

void TestPrivateMessages::takesATurnsMessagesInOneEdit()
{
    MessageRoom room;
    // The first message brings up the window, so the document exists before the counter is
    // connected.
    room.fixture.receive("ZOL_CLIENT_PM;x;first;");
    QPlainTextEdit *pane = room.window(QStringLiteral("x"))->MessageMemo;
    int edits = 0;
    connect(pane->document(), &QTextDocument::contentsChange, pane, [&] { ++edits; });
    for (int i = 0; i < 50; ++i)
        room.fixture.receive("ZOL_CLIENT_PM;x;line " + QByteArray::number(i) + ";");
    // Fifty messages received in one turn change nothing yet; the turn's end appends them all in
    // one document edit, giving 1 + 50 = 51 blocks.
    QCOMPARE(edits, 0);
    DrainEventLoop();
    QCOMPARE(edits, 1);
    QCOMPARE(pane->document()->blockCount(), 51);
    QCOMPARE(pane->document()->lastBlock().text(), QStringLiteral("x: line 49"));
}

void TestPrivateMessages::keepsEveryLineInOrderAcrossTurns_data()
{
    QTest::addColumn<bool>("readBetween");
    QTest::addColumn<bool>("writeBetween");
    QTest::newRow("left to the turns") << false << false;
    QTest::newRow("the pane read between turns") << true << false;
    QTest::newRow("the user writes between turns") << false << true;
}

void TestPrivateMessages::keepsEveryLineInOrderAcrossTurns()
{
    QFETCH(bool, readBetween);
    QFETCH(bool, writeBetween);
    MessageRoom room;
    QString shown;
    // Thirty turns of three messages each; between turns the pane may be read or the user may
    // write, and neither may drop or reorder lines.
    for (int turn = 0; turn < 30; ++turn) {
        for (int i = 0; i < 3; ++i) {
            const QByteArray text = 't' + QByteArray::number(turn) + 'm' + QByteArray::number(i);
            room.fixture.receive("ZOL_CLIENT_PM;x;" + text + ';');
            shown += QStringLiteral("x: ") + QString::fromLatin1(text) + u'\n';
        }
        if (readBetween)
            QCOMPARE(room.pane(QStringLiteral("x")) + u'\n', shown);
        if (writeBetween) {
            room.send(QStringLiteral("x"), QStringLiteral("w%1").arg(turn));
            // x is neither in the arena nor online, so the own line is a "Can'tSend" line
            // interleaved with the incoming ones.
            shown += QStringLiteral("me (Can'tSend): w%1\n").arg(turn);
        }
        DrainEventLoop();
    }
    // Dropping the last newline and trimming the pane puts both sides in the same form, whichever
    // kind of line came last.
    shown.chop(1);
    // Every line came by itself, without anyone reading the pane.
    QCOMPARE(room.window(QStringLiteral("x"))->MessageMemo->toPlainText().trimmed(), shown);
}

void TestPrivateMessages::comesUpWithItsFirstLine()
{
    // What the pane holds when the window is shown: it is laid out and painted once with it.
    struct ShowWatcher : QObject {
        QStringList panes;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (auto *window = qobject_cast<TPrivateMessageForm *>(watched);
                window && event->type() == QEvent::Show)
                panes.append(window->MessageMemo->toPlainText());
            // Returning false lets each event go on to its window unchanged.
            return false;
        }
    } watcher;
    qApp->installEventFilter(&watcher);
    MessageRoom room;
    room.fixture.receive("ZOL_CLIENT_PM;x;hi;");
    room.fixture.receive("ZOL_CLIENT_PM;y;hello;");
    qApp->removeEventFilter(&watcher);
    // Each window is shown already holding its first line, not shown empty and filled afterwards.
    QCOMPARE(watcher.panes, (QStringList{QStringLiteral("x: hi"), QStringLiteral("y: hello")}));
}

void TestPrivateMessages::logsTheBytesAsTheyCame_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("logged");
    QTest::newRow("ASCII") << QByteArray("hello") << QByteArray("[12:05]x (PM): hello\r\n");
    QTest::newRow("Japanese and an emoji")
        << QByteArray("\xe3\x81\x93\xf0\x9f\x98\x80!")
        << QByteArray("[12:05]x (PM): \xe3\x81\x93\xf0\x9f\x98\x80!\r\n");
    // Lines split at CRLF, at LF and at the three-byte sequence before the second character; each
    // part after the first is stamped and begins with a tab.
    QTest::newRow("lines of several kinds")
        << QByteArray("a\r\n\xf0\x9f\x98\x80\xe2\x80\xa8\xe3\x81\x93\nb")
        << QByteArray("[12:05]x (PM): a\r\n[12:05]\t\xf0\x9f\x98\x80\r\n[12:05]\t\xe3\x81\x93\r\n"
                      "[12:05]\tb\r\n");
    // A trailing newline still produces one empty stamped line.
    QTest::newRow("an empty line at the end")
        << QByteArray("a\n") << QByteArray("[12:05]x (PM): a\r\n[12:05]\t\r\n");
}

void TestPrivateMessages::logsTheBytesAsTheyCame()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, logged);
    MessageRoom room;
    room.fixture.receive("ZOL_CLIENT_PM;x;" + text + ';');
    // Comparing bytes rather than text checks that the log holds the received UTF-8 unchanged.
    QCOMPARE(room.logText().toUtf8(), logged);
}

void TestPrivateMessages::keepsTheKeyboardWhereTheUserTypes()
{
    // Whether each conversation window asked the platform not to take the keyboard when shown.
    struct ShowWatcher : QObject {
        QList<bool> withoutActivating;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show && qobject_cast<TPrivateMessageForm *>(watched))
                withoutActivating.append(
                    static_cast<QWidget *>(watched)->testAttribute(Qt::WA_ShowWithoutActivating));
            return false;
        }
    } watcher;
    qApp->installEventFilter(&watcher);

    MessageRoom room;
    // Another window is made active with focus in a line edit, so the user is typing elsewhere
    // when the message comes.
    QWidget elsewhere;
    auto *chatLine = new QLineEdit(&elsewhere);
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    chatLine->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));

    room.fixture.receive("ZOL_CLIENT_PM;x;hi;");
    TPrivateMessageForm *window = room.window(QStringLiteral("x"));
    QVERIFY(window->isVisible());
    // A window brought up by an incoming message is shown without activating.
    QCOMPARE(watcher.withoutActivating, QList<bool>{true});
    // The attribute is cleared again after the show, so a later show the user asks for can take
    // the keyboard.
    QVERIFY(!window->testAttribute(Qt::WA_ShowWithoutActivating));

    // Asked for by the user, it takes the keyboard.
    window->hide();
    // Opened by the user, the same window is shown with the attribute off and becomes the active
    // window.
    room.messages.openWindow(QStringLiteral("x"));
    QCOMPARE(watcher.withoutActivating, (QList<bool>{true, false}));
    QVERIFY(QTest::qWaitForWindowActive(window));
    qApp->removeEventFilter(&watcher);
}

void TestPrivateMessages::bringsUpAFloodOfNewPeersAFewATurn()
{
    MessageRoom room;
    int told = 0;
    // Counts messageReceived to check that each message is announced exactly once.
    connect(&room.messages, &PrivateMessages::messageReceived, this, [&] { ++told; });
    constexpr int kPeers = 30;
    QString log;
    // Every peer twice, the second round after all the first ones, in one turn.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kPeers; ++i) {
            const QByteArray peer = "p" + QByteArray::number(i);
            const QByteArray text = "m" + QByteArray::number(round);
            room.fixture.receive("ZOL_CLIENT_PM;" + peer + ';' + text + ';');
            log += QStringLiteral("[12:05]%1 (PM): %2\r\n")
                       .arg(QString::fromLatin1(peer), QString::fromLatin1(text));
        }
    }
    // The turn builds a few windows; the others wait for the turns to come.
    QCOMPARE(room.messages.PrivateMessageWindows().size(), PrivateMessages::kNewWindowsPerTurn);
    QVERIFY(room.messages.waitingMessages() > 0);
    // Each turn that follows brings up a few more, none past its share.
    for (qsizetype before = room.messages.PrivateMessageWindows().size();
         room.messages.waitingMessages() > 0;) {
        QCoreApplication::sendPostedEvents();
        const qsizetype now = room.messages.PrivateMessageWindows().size();
        QVERIFY(now - before <= PrivateMessages::kNewWindowsPerTurn);
        QVERIFY(now > before || room.messages.waitingMessages() == 0);
        before = now;
    }
    // Nothing lost: every window, in the order the peers wrote, with its lines in order; the
    // log has every message in the order they came.
    QCOMPARE(room.messages.PrivateMessageWindows().size(), kPeers);
    for (int i = 0; i < kPeers; ++i) {
        const QString peer = QStringLiteral("p%1").arg(i);
        // Windows are listed in the order the peers first wrote, even though they were built over
        // several turns.
        QCOMPARE(room.messages.PrivateMessageWindows().at(i)->PeerQTag(), peer);
        QVERIFY(room.window(peer)->isVisible());
        QCOMPARE(room.pane(peer), peer + QStringLiteral(": m0\n") + peer + QStringLiteral(": m1"));
    }
    // 60 messages, 60 signals: waiting messages are announced once, not again when their window is
    // built.
    QCOMPARE(told, 2 * kPeers);
    // The log holds every message in arrival order, although the windows came up later.
    QCOMPARE(room.logText(), log);
}

void TestPrivateMessages::bringsAWindowToTheFrontOnlyWhenItComesUp()
{
    // Counts z-order changes, which raising a window to the front produces.
    struct RaiseCounter : QObject {
        int raised = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            raised += event->type() == QEvent::ZOrderChange ? 1 : 0;
            return false;
        }
    } counter;

    MessageRoom room;
    room.fixture.receive("ZOL_CLIENT_PM;x;first;");
    TPrivateMessageForm *window = room.window(QStringLiteral("x"));
    QVERIFY(window->isVisible());
    // The filter goes on after the first show, so the raise that showed the window is not counted.
    window->installEventFilter(&counter);
    // More messages to a window the user sees leave it where it stands.
    for (int i = 0; i < 5; ++i)
        room.fixture.receive("ZOL_CLIENT_PM;x;more;");
    DrainEventLoop();
    // Messages to a visible window do not raise it.
    QCOMPARE(counter.raised, 0);
    // Hidden, the next message brings it up again, in front.
    window->hide();
    room.fixture.receive("ZOL_CLIENT_PM;x;again;");
    QVERIFY(window->isVisible());
    // A hidden window that a message brings back is raised to the front.
    QVERIFY(counter.raised > 0);
    QVERIFY(room.pane(QStringLiteral("x")).endsWith(u"x: more\nx: again"));
}

void TestPrivateMessages::makesRoomPastTheCap_data()
{
    QTest::addColumn<bool>("oneEmpty");
    QTest::newRow("the oldest empty window makes room") << true;
    QTest::newRow("none empty: the chat pane and the log") << false;
}

void TestPrivateMessages::makesRoomPastTheCap()
{
    QFETCH(bool, oneEmpty);

    MessageRoom room;
    room.fixture.actions.action(ActionId::ToggleSaveLog)->setCheckable(true);
    room.fixture.actions.action(ActionId::ToggleSaveLog)->setChecked(false);
    // The test takes the cap on conversation windows to be 100.
    const int cap = 100;
    if (oneEmpty)
        room.messages.openWindow(QStringLiteral("quiet"))->hide();
    for (int i = room.messages.PrivateMessageWindows().size(); i < cap; ++i)
        room.fixture.receive("ZOL_CLIENT_PM;p" + QByteArray::number(i) + ";hi;");
    // This peer is the one past the cap.
    room.fixture.receive("ZOL_CLIENT_PM;late;hello;");
    // Windows come up a few per turn, so every waiting one is brought up before counting.
    room.showEveryWindow();
    QCOMPARE(room.messages.PrivateMessageWindows().size(), cap);
    // With an empty window, the oldest empty one is closed to make room for the new peer; without
    // one, the new peer gets no window and its line goes to the main chat instead.
    QVERIFY(!room.window(QStringLiteral("quiet")));
    QCOMPARE(bool(room.window(QStringLiteral("late"))), oneEmpty);
    QCOMPARE(room.fixture.chat.lines,
             oneEmpty ? QStringList{} : QStringList{QStringLiteral("late (PM): hello")});
    QVERIFY(room.logText().endsWith(QStringLiteral("[12:05]late (PM): hello\r\n")));
    // Asked for by the user, a window past the cap is an error the user reads.
    if (!oneEmpty) {
        room.peers.selected = QStringLiteral("late");
        // The selected peer has no window and the cap is reached, so asking to open it reports the
        // error text shown below.
        room.fixture.actions.execute(ActionId::ShowPrivateMessageWindow);
        QCOMPARE(room.fixture.errors.errors,
                 QStringList{QStringLiteral("開いている PrivateMessage ウィンドウが多すぎます。"
                                            "会話のないウィンドウを閉じてから開いてください。")});
    }
}

void TestPrivateMessages::logsAMessagePastTheCapOnce_data()
{
    QTest::addColumn<bool>("saveLog");
    QTest::newRow("the chat is saved: the chat log writes it") << true;
    QTest::newRow("the chat is not saved: written all the same") << false;
}

void TestPrivateMessages::logsAMessagePastTheCapOnce()
{
    QFETCH(bool, saveLog);

    // Built by hand so the chat is a real ChatLog sharing the LogFile with PrivateMessages, which
    // lets the test count how often the line past the cap reaches the file.
    SubsystemFixture fixture;
    QTemporaryDir folder;
    LogFile logFile{folder.path(), fixture.clock};
    QPlainTextEdit pane;
    QAction timestamps;
    QAction saving;
    saving.setCheckable(true);
    saving.setChecked(saveLog);
    ChatLog chat({.chatLogMemo = &pane,
                  .timestamps = &timestamps,
                  .saveLog = &saving,
                  .logFile = &logFile,
                  .clock = &fixture.clock,
                  .guard = &fixture.guard});
    Peers peers;
    PrivateMessages messages({
        .sender = &fixture.sender,
        .logFile = &logFile,
        .sounds = &fixture.sounds,
        .chatSound = fixture.actions.action(ActionId::ToggleAudioNotification),
        .chat = &chat,
        .arena = &peers,
        .users = &peers,
        .contacts = &peers,
        .owner = &fixture.owner,
        .guard = &fixture.guard,
    });
    fixture.plugIn(messages);
    // kMostConversations peers take every window, so the next peer is past the cap.
    for (int i = 0; i < PrivateMessages::kMostConversations; ++i)
        fixture.receive("ZOL_CLIENT_PM;p" + QByteArray::number(i) + ";hi;");
    fixture.receive("ZOL_CLIENT_PM;late;hello;");
    QVERIFY(!messages.FindPrivateMessageWindow(QStringLiteral("late")));
    // The chat pane and log are written at the turn's end, so the loop is drained before reading
    // them.
    DrainEventLoop();
    QVERIFY(pane.toPlainText().endsWith(u"late (PM): hello"));
    QFile file(logFile.pathFor(fixture.clock.time.date()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Whether ChatLog saves or not, the line appears in the file exactly once.
    QCOMPARE(QString::fromUtf8(file.readAll()).count(QStringLiteral("late (PM): hello")), 1);
}

void TestPrivateMessages::opensTheSelectedUsersWindow()
{
    MessageRoom room;
    // With no user selected, the action opens no window.
    room.fixture.actions.execute(ActionId::ShowPrivateMessageWindow);
    QVERIFY(room.messages.PrivateMessageWindows().isEmpty());
    room.peers.selected = QStringLiteral("zoe");
    room.fixture.actions.execute(ActionId::ShowPrivateMessageWindow);
    QVERIFY(room.window(QStringLiteral("zoe"))->isVisible());
}

void TestPrivateMessages::preparesAnInvitation()
{
    MessageRoom room;
    room.invitations.inviteRoom(QStringLiteral("x"));
    TInviteForm &dialog = room.invitations.inviteForm();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.CaptionLabel->text(), QStringLiteral("Invite x.."));
    QCOMPARE(dialog.DiscriptionStaticText->text(),
             QStringLiteral("Are you sure you want to invite x to play in this Arena?\r\nIf x is "
                            "using a dashboard UI, your invite will be delivered  once x finishes "
                            "playing.\r\nIf x already has a UI open, the invite will be delivered "
                            "immediately."));
    dialog.InviteMessageLabeledEdit->setText(QStringLiteral("come; \u3042"));
    // A second request reuses the open dialog for the new peer and keeps the message already
    // typed.
    room.invitations.inviteRoom(QStringLiteral("y")); // retargeted in place, message kept
    QCOMPARE(dialog.CaptionLabel->text(), QStringLiteral("Invite y.."));
    QCOMPARE(dialog.InviteMessageLabeledEdit->text(), QStringLiteral("come; \u3042"));
    dialog.SendInviteBitBtn->click();
    // The message in the wire's code page, not UTF-8; every field escaped.
    QCOMPARE(room.fixture.sent(), QByteArrayList{"ZOL_CLIENT_INVITE;y;A/B;come\x02 \x82\xa0;"});
    QVERIFY(!dialog.isVisible());
    // Sending hides the dialog but keeps the typed message for the next invitation.
    QCOMPARE(dialog.InviteMessageLabeledEdit->text(), QStringLiteral("come; \u3042"));
}

void TestPrivateMessages::showsTheLastInvitationAndGoes()
{
    MessageRoom room;
    room.fixture.receive("ZOL_CLIENT_INVITE;u;V/W;m;");
    room.fixture.receive("ZOL_CLIENT_INVITE;kenji;Arena/PSP;\x82\xa0;");
    TInviteFromForm &dialog = room.invitations.inviteFromForm();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.TitleLabel->text(), QStringLiteral("kenji さんより招待状が届きました."));
    QCOMPARE(dialog.MessageStaticText->text(), QStringLiteral("\u3042"));
    QCOMPARE(dialog.VectorStaticText->text(), QStringLiteral("Arena/PSP"));
    dialog.GoBitBtn->click();
    // Go asks to move to the invitation's vector, with an empty last field.
    QCOMPARE(room.fixture.sent(), QByteArrayList{"ZOL_CLIENT_VECTOR;Arena/PSP;;"});
    QVERIFY(dialog.isVisible()); // Go leaves it open
    // No sound plays for an invitation in this setup.
    QCOMPARE(room.fixture.sounds.played, QStringList{});

    // An invitation with only the sender field leaves the vector empty, and Go then sends an empty
    // vector.
    room.fixture.receive("ZOL_CLIENT_INVITE;z;");
    dialog.GoBitBtn->click();
    QCOMPARE(room.fixture.sent(), QByteArrayList{"ZOL_CLIENT_VECTOR;;;"});
}

QTEST_MAIN(TestPrivateMessages)
#include "tst_private_messages.moc"
