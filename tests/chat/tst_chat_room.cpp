/*
 * Qt Test cases for the chat room of the client form. Each case builds a fixture, feeds raw engine
 * messages through receive(), and checks the chat pane, the day's log file, the sounds played, the
 * lines sent and the orbital mesh form that holds room descriptions. FormFixture drives the whole
 * form. SubsystemFixture wires a lone ChatRoom to plain widgets. The fixture clock yields the
 * [12:05] stamp that starts every expected pane line.
 */
#include "action_table.h"
#include "chat_log.h"
#include "chat_room.h"
#include "form_fixture.h"
#include "subsystem_fixture.h"
#include "user_list_model.h"
#include "zol_orbital_mesh_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

// Each private slot is one test; a slot ending in _data fills the rows that QTest runs its
// namesake with, once per row.
class TestChatRoom : public QObject {
    Q_OBJECT

private slots:
    void showsChatLinesWithTheirSound_data();
    void showsChatLinesWithTheirSound();
    void routesRoomDescriptions_data();
    void routesRoomDescriptions();
    void drawsALongRoomLineAsAPlainPaneWould_data();
    void drawsALongRoomLineAsAPlainPaneWould();
    void showsTheMeshOnlyWhenAllowed_data();
    void showsTheMeshOnlyWhenAllowed();
    void entersAChatRoom();
    void announcesTheRoomBeforeItsLine();
    void goesOnPastAFailedLogWrite();
    void saysOnceThatTheEngineStoppedAndKeepsTheInput();
    void sendsTheInputLine_data();
    void sendsTheInputLine();
    void hidesTheInputLineKeepingTheNewestLine();
};

// The rows hold the raw message, whether chat sound is turned on first, the line the pane and the
// log should show, and the sounds expected; fields are ';'-separated, with the speaker third and
// the text fourth.
void TestChatRoom::showsChatLinesWithTheirSound_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<QString>("chat");
    QTest::addColumn<QStringList>("played");

    QTest::newRow("chat line, utf-8") << QByteArray("ZOL_CLIENT_CHAT;r;bob;\xe3\x81\x82 hi;")
                                      << false << "[12:05]bob: \u3042 hi" << QStringList{};
    QTest::newRow("with the sound on") << QByteArray("ZOL_CLIENT_CHAT;r;bob;hi;") << true
                                       << "[12:05]bob: hi" << QStringList{"SystemNotification"};
    QTest::newRow("chat2 is a chat line too")
        << QByteArray("ZOL_CLIENT_CHAT2;r;bob;hi;x;1;") << true << "[12:05]bob: hi"
        << QStringList{"SystemNotification"};
    // Byte 0x02 in a text field stands for a ';', so "a\x02b" shows as "a;b".
    QTest::newRow("separator escape in the text") << QByteArray("ZOL_CLIENT_CHAT;r;bob;a\x02"
                                                                "b;")
                                                  << false << "[12:05]bob: a;b" << QStringList{};
    // A text field that is not valid UTF-8 yields empty text, yet the line still shows with its
    // speaker.
    QTest::newRow("invalid utf-8 reads as empty")
        << QByteArray("ZOL_CLIENT_CHAT;r;bob;\xff;") << false << "[12:05]bob: " << QStringList{};
    QTest::newRow("without its text field")
        << QByteArray("ZOL_CLIENT_CHAT;r;bob") << false << "[12:05]bob: " << QStringList{};
    // Only the exact name "Zol Orbital Mesh" routes a line to the description pane, so this name
    // in other letter case is chatted, logged and sounded like anyone's.
    QTest::newRow("the mesh's name in another letter case is a person")
        << QByteArray("ZOL_CLIENT_CHAT;r;Zol orbital mesh;hi;") << true
        << "[12:05]Zol orbital mesh: hi" << QStringList{"SystemNotification"};
}

void TestChatRoom::showsChatLinesWithTheirSound()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, soundOn);
    QFETCH(QString, chat);
    QFETCH(QStringList, played);

    FormFixture fixture;
    fixture.logIn();
    // Rows with soundOn false expect nothing played, so sound starts off and one trigger turns it
    // on.
    if (soundOn)
        fixture.trigger(ActionId::ToggleAudioNotification);
    fixture.receive(message);
    QCOMPARE(fixture.chatText(), chat);
    QCOMPARE(fixture.sounds.played, played);
    // The log file is picked by the clock's date and holds the same line ended by CRLF.
    QCOMPARE(fixture.logFileText(fixture.clock.time.date()), chat + QStringLiteral("\r\n"));
}

// The rows hold messages without their ZOL_CLIENT_ prefix, the room the mesh form's VectorEdit
// should show, and the description text expected.
void TestChatRoom::routesRoomDescriptions_data()
{
    QTest::addColumn<QByteArrayList>("messages");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("description");

    // CHAT always replaces the description, and both a bare \r and a bare \n become line breaks,
    // so "a\rb\nc" shows as three lines; the room comes from the latest message.
    QTest::newRow("chat replaces, with its line breaks")
        << QByteArrayList{"CHAT;r1;Zol Orbital Mesh;old;", "CHAT;r2;Zol Orbital Mesh;a\rb\nc;"}
        << "r2"
        << "a\nb\nc";
    // In CHAT2 a sixth field of 1 replaces the description, while 0 or no field appends a line.
    QTest::newRow("chat2 with mode 1 replaces, others add lines")
        << QByteArrayList{"CHAT2;r;Zol Orbital Mesh;first;x;1;",
                          "CHAT2;r;Zol Orbital Mesh;second;x;0;",
                          "CHAT2;r;Zol Orbital Mesh;third;x;"}
        << "r"
        << "first\nsecond\nthird";
    QTest::newRow("of many replacements in a turn the last shows")
        << QByteArrayList{"CHAT2;r;Zol Orbital Mesh;one;x;1;", "CHAT2;r;Zol Orbital Mesh;two;x;1;",
                          "CHAT2;r;Zol Orbital Mesh;three;x;1;"}
        << "r"
        << "three";
    // Trace: "one" is replaced by "two", then "more" is appended, giving "two\nmore".
    QTest::newRow("a line added after two replacements follows the second")
        << QByteArrayList{"CHAT2;r;Zol Orbital Mesh;one;x;1;", "CHAT2;r;Zol Orbital Mesh;two;x;1;",
                          "CHAT2;r;Zol Orbital Mesh;more;x;0;"}
        << "r"
        << "two\nmore";
    QTest::newRow("chat2 with mode 1 after lines starts over")
        << QByteArrayList{"CHAT2;r;Zol Orbital Mesh;a;x;0;", "CHAT2;r;Zol Orbital Mesh;b;x;1;"}
        << "r"
        << "b";
}

void TestChatRoom::routesRoomDescriptions()
{
    QFETCH(QByteArrayList, messages);
    QFETCH(QString, room);
    QFETCH(QString, description);

    FormFixture fixture;
    fixture.logIn();
    // Sound is turned on so that an empty played list proves descriptions never sound.
    fixture.trigger(ActionId::ToggleAudioNotification);
    for (const QByteArray &message : messages)
        fixture.receive("ZOL_CLIENT_" + message);
    // The "in a turn" rows expect only the last replacement to show, so pending events run before
    // the panes are read.
    DrainEventLoop();
    TZolOrbitalMeshForm &mesh = fixture.form().rooms().chatRoom().orbitalMeshForm();
    QCOMPARE(mesh.VectorEdit->text(), room);
    QCOMPARE(mesh.MesseageMemo->toPlainText(), description);
    // Nothing of it in the chat pane, the log or the speakers.
    QCOMPARE(fixture.chatText(), QString());
    QCOMPARE(fixture.logFileText(fixture.clock.time.date()), QString());
    QCOMPARE(fixture.sounds.played, QStringList{});
}

void TestChatRoom::drawsALongRoomLineAsAPlainPaneWould_data()
{
    QTest::addColumn<QString>("line");
    // The percent scales the scroll bar's maximum: 37 with a maximum of 10000 sets 3700.
    QTest::addColumn<int>("scrolledTo"); // percent of the way to the line's end

    // 80 repeats of a segment mixing Latin words, CJK letters, "fi ff" letter pairs and
    // punctuation make a wide line whose glyphs vary in shaping.
    const QString mixed = QStringLiteral("Word, \u3042\u6F22 fi ff (1/2) W.AV ").repeated(80);
    QTest::newRow("letters, at the start") << QString(3000, u'd') << 0;
    QTest::newRow("letters, in the middle") << QString(3000, u'd') << 50;
    QTest::newRow("mixed, in the middle") << mixed << 37;
    QTest::newRow("mixed, at the end") << mixed << 100;
    // 40 lines of 1500 'e' each, joined by newlines; chopped(1) drops the trailing one.
    QTest::newRow("many, at the start")
        << (QString(1500, u'e') + u'\n').repeated(40).chopped(1) << 0;
    // Right-to-left letters mixed with Latin test bidirectional layout over a long line.
    QTest::newRow("right to left")
        << QStringLiteral("\u05E9\u05DC\u05D5\u05DD abc ").repeated(200) << 60;
}

// The room description pane draws only what shows of a long line: what shows is what a plain
// pane draws of it.
void TestChatRoom::drawsALongRoomLineAsAPlainPaneWould()
{
    QFETCH(QString, line);
    QFETCH(int, scrolledTo);

    FormFixture fixture;
    fixture.logIn();
    // The long line sits between the short lines "above" and "below"; the empty fifth field and
    // mode 1 replace any earlier description.
    fixture.receive("ZOL_CLIENT_CHAT2;Arena;Zol Orbital Mesh;" +
                    (QStringLiteral("above\n") + line + QStringLiteral("\nbelow")).toUtf8() +
                    ";;1;");
    DrainEventLoop();
    QPlainTextEdit *pane = fixture.form().rooms().chatRoom().orbitalMeshForm().MesseageMemo;
    // A fixed window size gives the reference pane a known size to copy.
    pane->window()->resize(424, 221);
    pane->window()->show();
    DrainEventLoop();

    // The reference pane copies the font, palette, frame, no-wrap mode, always-on scroll bars,
    // text and size, so its pixels are what the description pane should draw.
    QPlainTextEdit plain;
    plain.setFont(pane->font());
    plain.setPalette(pane->palette());
    plain.setFrameStyle(pane->frameStyle());
    plain.setReadOnly(true);
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plain.setPlainText(pane->toPlainText());
    plain.resize(pane->size());
    plain.show();
    DrainEventLoop();
    // Equal viewports and horizontal ranges are needed before the pixel comparison can mean
    // anything.
    QCOMPARE(plain.viewport()->size(), pane->viewport()->size());
    QCOMPARE(plain.horizontalScrollBar()->maximum(), pane->horizontalScrollBar()->maximum());
    // From the end to the start and back: the long lines shown first let their glyphs go
    // meanwhile, and are laid out again when shown again.
    for (const bool toTheEnd : {true, false, true}) {
        for (QPlainTextEdit *each : {pane, &plain}) {
            QScrollBar *down = each->verticalScrollBar();
            down->setValue(toTheEnd ? down->maximum() : 0);
            each->horizontalScrollBar()->setValue(each->horizontalScrollBar()->maximum() *
                                                  scrolledTo / 100);
        }
        DrainEventLoop();
        // The two viewports must match pixel for pixel at each position.
        QCOMPARE(pane->viewport()->grab().toImage(), plain.viewport()->grab().toImage());
    }
}

// With AutoShowCheckBox checked, a new description leaves the mesh form hidden; unchecked, the
// description shows it.
void TestChatRoom::showsTheMeshOnlyWhenAllowed_data()
{
    QTest::addColumn<bool>("doNotShow");
    QTest::newRow("shows itself") << false;
    QTest::newRow("stays hidden when asked to") << true;
}

void TestChatRoom::showsTheMeshOnlyWhenAllowed()
{
    QFETCH(bool, doNotShow);

    FormFixture fixture;
    fixture.logIn();
    TZolOrbitalMeshForm &mesh = fixture.form().rooms().chatRoom().orbitalMeshForm();
    mesh.AutoShowCheckBox->setChecked(doNotShow);
    fixture.receive("ZOL_CLIENT_CHAT;r;Zol Orbital Mesh;about the room;");
    QCOMPARE(mesh.isVisible(), !doNotShow);
    // The description is stored whether or not the form shows itself.
    QCOMPARE(mesh.MesseageMemo->toPlainText(), QStringLiteral("about the room"));

    // The ShowOrbitalMesh action shows the form whatever the check box says, and Escape hides it
    // again.
    fixture.trigger(ActionId::ShowOrbitalMesh);
    QVERIFY(mesh.isVisible());
    QTest::keyClick(&mesh, Qt::Key_Escape);
    QVERIFY(!mesh.isVisible());
}

void TestChatRoom::entersAChatRoom()
{
    FormFixture fixture;
    fixture.logIn();
    fixture.trigger(ActionId::ToggleEnterExitAudioNotification);
    // "chat-only" joins only the chat room "old", while "both" joins both the users' room and
    // "old".
    for (const char *message :
         {"JOINS_CHAT;old;chat-only;", "JOINS_VECTOR;both;", "JOINS_CHAT;old;both;"})
        fixture.receive(QByteArray("ZOL_CLIENT_") + message);
    // The pane and the sound list are cleared so that only the effects of CHATMODE are checked.
    fixture.form().rooms().chatLog().clearContents();
    fixture.sounds.played.clear();

    fixture.receive("ZOL_CLIENT_CHATMODE;Arena/PSP;");

    // Entering a room turns off the enter/exit sound turned on above, and its icon shows SoundOff.
    QVERIFY(!fixture.action(ActionId::ToggleEnterExitAudioNotification)->isChecked());
    QCOMPARE(fixture.form().actions().imageIndex(ActionId::ToggleEnterExitAudioNotification),
             ActionImage::SoundOff);
    QCOMPARE(fixture.find<QLineEdit>("ChatEdit")->text(), QStringLiteral("Arena/PSP"));
    QCOMPARE(fixture.chatText(), QStringLiteral("[12:05]Enter Arena/PSP."));
    // Only "both" stays in the arena list, marked as not in chat and with no role image;
    // "chat-only" drops out.
    QCOMPARE(fixture.form().rooms().arenaUsers().rows().rowCount(), 1);
    const UserRow *left = fixture.form().rooms().arenaUsers().rows().rowAt(0);
    QCOMPARE(left->caption, QStringLiteral("both"));
    QVERIFY(!left->inChat);
    QCOMPARE(left->roleImage, ClientStateImage::None);
    QCOMPARE(fixture.sounds.played, QStringList{});
}

// ChatRoom is built from designated-initializer fields that point at plain widgets and the
// fixture's services, with no whole form.
void TestChatRoom::announcesTheRoomBeforeItsLine()
{
    SubsystemFixture fixture;
    QLineEdit chatEdit;
    QLineEdit chatInputEdit;
    QPushButton sendButton;
    QWidget chatInputPanel;
    QPlainTextEdit chatLogMemo;
    ChatRoom room({
        .chatEdit = &chatEdit,
        .chatInputEdit = &chatInputEdit,
        .sendButton = &sendButton,
        .chatInputPanel = &chatInputPanel,
        .chatLogMemo = &chatLogMemo,
        .chat = &fixture.chat,
        .sounds = &fixture.sounds,
        .sender = &fixture.sender,
        .session = &fixture,
        .chatSound = fixture.actions.action(ActionId::ToggleAudioNotification),
        .enterExitSound = fixture.actions.action(ActionId::ToggleEnterExitAudioNotification),
        .guard = &fixture.guard,
    });
    fixture.plugIn(room);
    QStringList heard;
    // The handler records how many chat lines existed when roomEntered fired, which fixes the
    // order of the signal and the pane line.
    connect(&room, &ChatRoom::roomEntered, this, [&](const QString &entered) {
        heard.append(entered + QStringLiteral(" after %1 lines").arg(fixture.chat.lines.size()));
    });

    fixture.receive("ZOL_CLIENT_CHATMODE;Arena/PSP;");
    // The members are the users' room's: the chat room says nothing of them.
    fixture.receive("ZOL_CLIENT_JOINS_CHAT;Arena/PSP;bob;");

    // The last room's members go before the pane tells the new room.
    QCOMPARE(heard, QStringList{"Arena/PSP after 0 lines"});
    QCOMPARE(fixture.chat.lines, QStringList{"Enter Arena/PSP."});
    QCOMPARE(chatEdit.text(), QStringLiteral("Arena/PSP"));
}

void TestChatRoom::goesOnPastAFailedLogWrite()
{
    FormFixture fixture;
    fixture.logIn();
    fixture.trigger(ActionId::ToggleAudioNotification);
    // The day's log cannot be written: a folder stands where the file should be.
    const QString logs = fixture.dataFolder() + QStringLiteral("/Logs");
    // A folder made at the day's log file path makes that file impossible to open for writing.
    QVERIFY(QDir().mkpath(logs + QStringLiteral("/20240131.log")));

    fixture.receive("ZOL_CLIENT_CHAT;r;bob;lost in the log;");
    fixture.receive("ZOL_CLIENT_CHAT;r;bob;and this;");
    fixture.receive("ZOL_CLIENT_JOINS_VECTOR;next;");

    // The failure is said once, in the pane and the status bar, naming the folder and why.
    const QString notice = QStringLiteral("ログを書き込めません: %1 (Is a directory)").arg(logs);
    QCOMPARE(fixture.chatText(), QStringLiteral("[12:05]bob: lost in the log\n[12:05]") + notice +
                                     QStringLiteral("\n[12:05]bob: and this"));
    QCOMPARE(fixture.form().rooms().session().statusBarText(), notice);
    // Both chat lines still sounded, so handling went on after the failed write.
    QCOMPARE(fixture.sounds.played.size(), 2); // the handling went on
    QCOMPARE(fixture.prompts.errors, QStringList{});
    // The JOINS_VECTOR after the failure is still handled and adds one row.
    QCOMPARE(fixture.form().rooms().arenaUsers().rows().rowCount(), 1);
}

void TestChatRoom::saysOnceThatTheEngineStoppedAndKeepsTheInput()
{
    auto engine = std::make_unique<FakeEngine>();
    // The form is pointed at a fake engine, so destroying that engine later looks like the engine
    // stopping.
    FormFixture fixture(EngineAddress{engine->address(), engine->port()});
    fixture.logIn();
    fixture.receive("ZOL_CLIENT_STATUS;Connected to Quorl as alice.;");
    // The enabling rules are applied when the event loop runs out of work.
    const auto idle = [] {
        // A 50 ms loop lets queued and idle-time work run before the actions are checked.
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    };
    idle();
    // While the engine is attached and a session runs, searching for an engine is disabled.
    QVERIFY(!fixture.action(ActionId::SearchEngine)->isEnabled());

    engine.reset();
    TTovrelUIForm &form = fixture.form();
    // Dropping the fake engine closes its end; the form's link may take up to three seconds to
    // notice.
    QTRY_VERIFY_WITH_TIMEOUT(!form.link().EngineAttached(), 3000);
    const QString notice = QStringLiteral("エンジンが停止しました。再び探しています…");
    QCOMPARE(form.rooms().session().statusBarText(), notice);
    QVERIFY(!form.rooms().session().SessionActive());
    idle();
    QVERIFY(fixture.action(ActionId::SearchEngine)->isEnabled());
    QCOMPARE(fixture.chatText(),
             QStringLiteral("[12:05]Connected to Quorl as alice.\n[12:05]") + notice);

    // A line typed meanwhile stays in the input: nobody would read it.
    auto *edit = fixture.find<QLineEdit>("ChatInputEdit");
    edit->setText(QStringLiteral("still here"));
    // With no session, Return neither sends the line nor clears the box.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QStringLiteral("still here"));
    // Over two seconds let the link search again; the notice must still appear only once.
    QTest::qWait(2100); // looking again is not said again
    QCOMPARE(fixture.chatText().count(notice), 1);
}

void TestChatRoom::sendsTheInputLine_data()
{
    // The rows hold whether a session runs, the text typed and the messages expected to go out.
    QTest::addColumn<bool>("session");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QByteArrayList>("sent");

    QTest::newRow("a line") << true << "hello" << QByteArrayList{"ZOL_CLIENT_CHAT;hello;"};
    // On the way out ';' becomes 0x02 and 0x02 becomes ';', so "a;b\x02c" is sent as "a\x02b;c".
    QTest::newRow("separator and byte 2 swap places") << true
                                                      << "a;b\x02"
                                                         "c"
                                                      << QByteArrayList{"ZOL_CLIENT_CHAT;a\x02"
                                                                        "b;c;"};
    QTest::newRow("utf-8") << true << "\u3042" << QByteArrayList{"ZOL_CLIENT_CHAT;\xe3\x81\x82;"};
    QTest::newRow("empty input") << true << "" << QByteArrayList{};
    QTest::newRow("no session") << false << "hello" << QByteArrayList{};
}

void TestChatRoom::sendsTheInputLine()
{
    QFETCH(bool, session);
    QFETCH(QString, input);
    QFETCH(QByteArrayList, sent);

    FormFixture fixture;
    if (session)
        fixture.logIn();
    auto *edit = fixture.find<QLineEdit>("ChatInputEdit");
    auto *send = fixture.find<QAbstractButton>("SendChatInputSpeedButton");
    edit->setText(input);
    // The send button is enabled only with a session and non-empty text.
    QCOMPARE(send->isEnabled(), session && !input.isEmpty());

    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(fixture.sent(), sent);
    // The box is cleared only when a line went out; otherwise it keeps what was typed.
    QCOMPARE(edit->text(), sent.isEmpty() ? input : QString());
    if (!sent.isEmpty())
        QVERIFY(!send->isEnabled()); // the emptied box disables it
    // The line shows only when the engine sends it back.
    QCOMPARE(fixture.chatText(), QString());
}

void TestChatRoom::hidesTheInputLineKeepingTheNewestLine()
{
    FormFixture fixture;
    fixture.form().resize(700, 480);
    fixture.form().show();
    fixture.logIn();
    // 200 lines overflow the pane so that it must scroll to show the newest.
    for (int i = 0; i < 200; ++i)
        fixture.receive("ZOL_CLIENT_CHAT;r;bob;line " + QByteArray::number(i) + ";");
    auto *pane = fixture.find<QPlainTextEdit>("ChatLogMemo");

    fixture.trigger(ActionId::ToggleChatInputLine);
    QVERIFY(!fixture.find<QWidget>("ChatInputPanel")->isVisible());
    // Hiding the input panel changes the pane's height after layout, so the check retries until
    // the cursor's bottom is within the viewport.
    QTRY_VERIFY(pane->cursorRect().bottom() <= pane->viewport()->height());
    // characterCount counts the final paragraph separator, so the last cursor position is one
    // less.
    QCOMPARE(pane->textCursor().position(), pane->document()->characterCount() - 1);
    fixture.trigger(ActionId::ToggleChatInputLine);
    QVERIFY(fixture.find<QWidget>("ChatInputPanel")->isVisible());
}

// QTEST_MAIN supplies main() and the application object; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestChatRoom)
#include "tst_chat_room.moc"
