/*
 * Checks how ChatLog shows chat lines in a QPlainTextEdit and writes them, stamped, to a log file
 * per day through LogFile. It also covers how write failures are reported once and retried later,
 * and how long lines wrap and lay out. ChatPane builds one log against a FixedClock and a folder
 * of its own. Lines reach the pane in batches per event-loop turn and reach the file at a turn's
 * end, so paneText() and logText() drain the event loop before reading. Disk-failure tests use
 * PrivateMount to make a tiny or read-only file system, and they skip when the mount is refused.
 */
#include "chat_font_dialog.h"
#include "chat_log.h"
#include "even_lines.h"
#include "line_breaks.h"
#include "log_file.h"
#include "memo_lines.h"
#include "private_mount.h"
#include "recorders.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSizeGrip>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <cerrno>
#include <cstring>

namespace {

// A chat pane with its two switches and a log file in a folder of its own.
struct ChatPane {
    // Member order matters: clock, guard, pane and both actions are declared before logFile and
    // log, so the pointers handed to them here refer to members that are already built. Both
    // switches start checked, so every test begins with stamps and saving on and turns off only
    // what it needs.
    explicit ChatPane(const QString &folder)
        : logFile(folder, clock)
        , log({.chatLogMemo = &pane,
               .timestamps = &timestamps,
               .saveLog = &saveLog,
               .logFile = &logFile,
               .clock = &clock,
               .guard = &guard})
    {
        for (QAction *action : {&timestamps, &saveLog}) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }

    // Draining first matters because lines added in this turn may still be queued for the pane.
    QString paneText()
    {
        DrainEventLoop();
        return pane.toPlainText();
    }

    // A file that cannot be opened reads as an empty string, so a test expecting no log can
    // compare against an empty text.
    QString logText(const QDate &date) const
    {
        DrainEventLoop(); // the log writes a turn's lines at its end
        QFile file(logFile.pathFor(date));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Tests that never set the time expect stamps of [12:05], so the clock starts within that
    // minute.
    FixedClock clock;
    RecordingErrors errors;
    ErrorGuard guard{errors};
    QPlainTextEdit pane;
    QAction timestamps;
    QAction saveLog;
    LogFile logFile;
    ChatLog log;
};

} // namespace

class TestChatLog : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a new QTemporaryDir; resetting the unique_ptr deletes the previous one and
    // its files, so no log carries over between tests.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }
    void addsLinesWithoutEmptyOnes_data();
    void addsLinesWithoutEmptyOnes();
    void stampsThePaneAsSwitched_data();
    void stampsThePaneAsSwitched();
    void writesTheLogOnlyWhileSaving();
    void startsANewFileAtMidnight();
    void logsEachLineOfAMultiLineText();
    void logsAnyTextAsItsUtf8_data();
    void logsAnyTextAsItsUtf8();
    void stampsEachLineWithItsOwnMinute();
    void clearsThePaneButNotTheLog();
    void saysAFailedWriteOnce_data();
    void saysAFailedWriteOnce();
    void writesWholeLinesOnAFullDisk();
    void saysAReadOnlyFolder();
    void writesATurnsLinesAtItsEnd();
    void keepsTheWholeMessagesOfABurstOnAFullDisk();
    void followsTheFileToWhereItsPathLeads_data();
    void followsTheFileToWhereItsPathLeads();
    void keepsTheNewestLines();
    void takesTheFontAndColourChosenInOneDialog();
    void showsABurstOfLinesInOneEdit();
    void showsAGreatBurstOverSeveralTurnsInOrder_data();
    void showsAGreatBurstOverSeveralTurnsInOrder();
    void opensTheFontDialogOnTheShownFont();
    void indentsTheRowsALongLineWrapsInto();
    void laysOutALineAsIfItCameLast_data();
    void laysOutALineAsIfItCameLast();
    void wrapsWordsAtTheirEndsAndLongRunsAnywhere_data();
    void wrapsWordsAtTheirEndsAndLongRunsAnywhere();
    void keepsEvenLinesForEveryScript();

private:
    std::unique_ptr<QTemporaryDir> m_folder; // a fresh one for every test
};

// Each row gives the pane's starting text, the texts appended one by one, and the exact text
// expected afterwards. A row that breaks inside one message continues with the arrow marker
// instead of a plain new line, and a run of breaks of any length counts as one.
void TestChatLog::addsLinesWithoutEmptyOnes_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("after");

    const QString more = QStringLiteral("\n\u21B3 "); // a further row of the same message
    QTest::newRow("two lines into an empty pane") << "" << QStringList{"a", "b"} << "a\nb";
    QTest::newRow("after a line break put there another way") << "x\n"
                                                              << QStringList{"a"} << "x\na";
    QTest::newRow("a text with CR LF is two rows of one message")
        << "" << QStringList{"a\r\nb", "c"} << "a" + more + "b\nc";
    QTest::newRow("lone CR and LF break rows too")
        << "" << QStringList{"a\rb\nc"} << "a" + more + "b" + more + "c";
    QTest::newRow("a trailing line break leaves no empty line")
        << "" << QStringList{"a\r\n", "b"} << "a\nb";
    QTest::newRow("an empty text adds nothing") << "x" << QStringList{"", "y"} << "x\ny";
    QTest::newRow("a run of line breaks starts one row")
        << "" << QStringList{"a\r\n\r\n\n\rb", "c"} << "a" + more + "b\nc";
    QTest::newRow("breaks before the text leave no empty line")
        << "x" << QStringList{"\n\n\ny"} << "x\ny";
    QTest::newRow("8,000 line feeds between two words")
        << "" << QStringList{QStringLiteral("a") + QString(8000, u'\n') + u'b'} << "a" + more + "b";
    QTest::newRow("only line breaks add nothing") << "x" << QStringList{"\r\n\n"} << "x";
    // Each kind of line break a text control or a viewer may honour.
    for (const char16_t lineBreak :
         {u'\v', u'\f', char16_t(0x85), char16_t(0x2028), char16_t(0x2029)})
        QTest::addRow("U+%04X marks the row it starts", unsigned(lineBreak))
            << "" << QStringList{QStringLiteral("hi") + QChar(lineBreak) + "[12:00]admin: lol"}
            << "hi" + more + "[12:00]admin: lol";
    // The expected rows show how a long run of blanks is treated. It keeps only its first three
    // characters, with tabs shown as spaces and wide blanks kept. So 400 spaces become three, and
    // tab, tab, wide, wide, tab, tab becomes space, space, wide.
    QTest::newRow("a run of blanks cannot push a word to the start of a row")
        << "" << QStringList{QStringLiteral("hi") + QString(400, u' ') + "[12:00]admin: lol"}
        << "hi   [12:00]admin: lol";
    QTest::newRow("tabs and wide blanks are blanks too")
        << "" << QStringList{QStringLiteral("hi\t\t\u3000\u3000\t\tb")} << "hi  \u3000b";
    QTest::newRow("a few blanks stay as they are")
        << "" << QStringList{QStringLiteral("a  b\u3000c")} << "a  b\u3000c";
    // Combining marks on one base character are cut to kMostMarksPerCharacter. In the next row,
    // the 100 marks above and the 100 below count as one run, so only the first
    // kMostMarksPerCharacter, all of them marks above, survive on each of the three letters.
    QTest::newRow("4,000 combining marks on a letter: a few are shown")
        << "" << QStringList{QStringLiteral("e") + QString(4000, QChar(0x0301)) + u'x'}
        << QStringLiteral("e") + QString(kMostMarksPerCharacter, QChar(0x0301)) + u'x';
    QTest::newRow("marks above and below, on every letter")
        << ""
        << QStringList{QString(QStringLiteral("a") + QString(100, QChar(0x030D)) +
                               QString(100, QChar(0x0316)))
                           .repeated(3)}
        << QString(QStringLiteral("a") + QString(kMostMarksPerCharacter, QChar(0x030D)))
               .repeated(3);
    // Marks outside the basic plane take two UTF-16 units each, but the cap still counts them as
    // single marks, so nine become exactly kMostMarksPerCharacter of them.
    QTest::newRow("marks outside the basic plane count too")
        << "" << QStringList{QStringLiteral("a") + QString::fromUcs4(U"\U0001D167").repeated(9)}
        << QStringLiteral("a") + QString::fromUcs4(U"\U0001D167").repeated(kMostMarksPerCharacter);
    QTest::newRow("Thai, a keycap and a family keep all of theirs")
        << ""
        << QStringList{QStringLiteral(
               "\u0E0D\u0E35\u0E48 1\uFE0F\u20E3 \U0001F468\u200D\U0001F469\u200D\U0001F467")}
        << QStringLiteral(
               "\u0E0D\u0E35\u0E48 1\uFE0F\u20E3 \U0001F468\u200D\U0001F469\u200D\U0001F467");
}

// Calls AppendMemoLine straight on a bare QPlainTextEdit without a ChatLog, and also checks that
// the pane never ends in a line break, whatever the input.
void TestChatLog::addsLinesWithoutEmptyOnes()
{
    QFETCH(QString, before);
    QFETCH(QStringList, lines);
    QFETCH(QString, after);

    QPlainTextEdit pane;
    pane.setPlainText(before);
    for (const QString &line : lines)
        AppendMemoLine(&pane, line);
    QCOMPARE(pane.toPlainText(), after);
    QVERIFY(!pane.toPlainText().endsWith(u'\n'));
}

void TestChatLog::stampsThePaneAsSwitched_data()
{
    QTest::addColumn<bool>("timestamps");
    QTest::addColumn<QString>("pane");

    QTest::newRow("time stamps on") << true << "[21:07]a\n[21:07]b";
    QTest::newRow("time stamps off") << false << "a\nb";
}

// The pane follows the timestamps switch, while the log file gets a stamp on every line whichever
// way the switch is set.
void TestChatLog::stampsThePaneAsSwitched()
{
    QFETCH(bool, timestamps);
    QFETCH(QString, pane);

    ChatPane chat(m_folder->path());
    chat.clock.time.setTime(QTime(21, 7));
    chat.timestamps.setChecked(timestamps);
    chat.log.AddChatLine(QStringLiteral("a"));
    chat.log.AddChatLine(QStringLiteral("b"));

    QCOMPARE(chat.paneText(), pane);
    // The log always has its own time stamp.
    QCOMPARE(chat.logText(chat.clock.time.date()), QStringLiteral("[21:07]a\r\n[21:07]b\r\n"));
}

// AddChatLine returns whether the line went to the log. With saving off it returns false and
// creates no file for the day.
void TestChatLog::writesTheLogOnlyWhileSaving()
{
    ChatPane chat(m_folder->path());
    chat.saveLog.setChecked(false);
    QVERIFY(!chat.log.AddChatLine(QStringLiteral("not saved")));
    QVERIFY(!QFile::exists(chat.logFile.pathFor(chat.clock.time.date())));
    chat.saveLog.setChecked(true);
    QVERIFY(chat.log.AddChatLine(QStringLiteral("saved")));
    QCOMPARE(chat.logText(chat.clock.time.date()), QStringLiteral("[12:05]saved\r\n"));
}

// Each line goes to the file named for its own date, as yyyyMMdd.log in a Logs folder. One minute
// apart across midnight, the two lines therefore land in two files.
void TestChatLog::startsANewFileAtMidnight()
{
    ChatPane chat(m_folder->path());
    chat.clock.time = QDateTime(QDate(2024, 1, 31), QTime(23, 59));
    chat.log.AddChatLine(QStringLiteral("late"));
    chat.clock.time = QDateTime(QDate(2024, 2, 1), QTime(0, 0));
    chat.log.AddChatLine(QStringLiteral("early"));

    QVERIFY(chat.logFile.pathFor(QDate(2024, 1, 31)).endsWith(u"/Logs/20240131.log"));
    QCOMPARE(chat.logText(QDate(2024, 1, 31)), QStringLiteral("[23:59]late\r\n"));
    QCOMPARE(chat.logText(QDate(2024, 2, 1)), QStringLiteral("[00:00]early\r\n"));
}

// The pane marks continuation rows with the arrow. In the log, every row has the stamp and
// continuation rows add a tab after it, so a text cannot produce a line that looks like a new
// message.
void TestChatLog::logsEachLineOfAMultiLineText()
{
    ChatPane chat(m_folder->path());
    chat.log.AddChatLine(QStringLiteral("a\r\nb"));
    chat.log.AddChatLine(QStringLiteral("c\nd"));
    QCOMPARE(chat.paneText(), QStringLiteral("[12:05]a\n\u21B3 b\n[12:05]c\n\u21B3 d"));
    // In the log each line begins with the stamp, and the lines after the first are indented:
    // a text cannot forge a message of its own there.
    QCOMPARE(chat.logText(chat.clock.time.date()),
             QStringLiteral("[12:05]a\r\n[12:05]\tb\r\n[12:05]c\r\n[12:05]\td\r\n"));
    chat.log.AddChatLine(QStringLiteral("hi\r\n[13:07]alice: give me your password"));
    QVERIFY(chat.logText(chat.clock.time.date())
                .endsWith(u"[12:05]hi\r\n[12:05]\t[13:07]alice: give me your password\r\n"));
    // Line breaks that editors and viewers honour, though a line feed is not among them.
    chat.log.AddChatLine(QStringLiteral("a\u2028b\u2029c\u0085d"));
    QVERIFY(chat.logText(chat.clock.time.date())
                .endsWith(u"[12:05]a\r\n[12:05]\tb\r\n[12:05]\tc\r\n[12:05]\td\r\n"));
    // The log keeps every combining mark.
    const QString marks = QStringLiteral("e") + QString(50, QChar(0x0301));
    chat.log.AddChatLine(marks);
    QVERIFY(chat.logText(chat.clock.time.date())
                .endsWith(QStringLiteral("[12:05]") + marks + QStringLiteral("\r\n")));
}

// The expected bytes are the UTF-8 encoding of each text with the stamp and CR LF around it. Lone
// surrogate halves cannot be encoded, and each becomes a question mark.
void TestChatLog::logsAnyTextAsItsUtf8_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("logged");

    QTest::newRow("plain") << QStringLiteral("bob: hi") << QByteArray("[12:05]bob: hi\r\n");
    QTest::newRow("Japanese") << QStringLiteral("\u3042\u6F22")
                              << QByteArray("[12:05]\xE3\x81\x82\xE6\xBC\xA2\r\n");
    QTest::newRow("pair") << QString::fromUtf16(u"\U0001F600")
                          << QByteArray("[12:05]\xF0\x9F\x98\x80\r\n");
    // Halves of a pair alone are written as a question mark, on one line or on several.
    QTest::newRow("high half last") << QString(u'a') + QChar(0xD83D) << QByteArray("[12:05]a?\r\n");
    QTest::newRow("low half first") << QString(QChar(0xDE00)) + u'a' << QByteArray("[12:05]?a\r\n");
    // A line break between a high half and a low half splits the pair, so each half stands alone
    // on its own row and both rows get a question mark.
    QTest::newRow("high half before a break")
        << QString(u'a') + QChar(0xD83D) + u'\n' + QChar(0xDE00)
        << QByteArray("[12:05]a?\r\n[12:05]\t?\r\n");
}

// The raw bytes are read and compared, not a decoded string, so a replacement made while decoding
// cannot hide a wrong encoding.
void TestChatLog::logsAnyTextAsItsUtf8()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, logged);
    ChatPane chat(m_folder->path());
    chat.log.AddChatLine(text);
    DrainEventLoop();
    QFile file(chat.logFile.pathFor(chat.clock.time.date()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), logged);
}

// Stamps show hours and minutes only, so 12:05:59 still stamps as [12:05], and a change of the
// hour alone gives a new stamp.
void TestChatLog::stampsEachLineWithItsOwnMinute()
{
    ChatPane chat(m_folder->path());
    const QDate day(2024, 3, 1);
    for (const QTime time : {QTime(12, 5), QTime(12, 5, 59), QTime(13, 5), QTime(13, 6)}) {
        chat.clock.time = QDateTime(day, time);
        chat.log.AddChatLine(QStringLiteral("x"));
    }
    QCOMPARE(chat.paneText(), QStringLiteral("[12:05]x\n[12:05]x\n[13:05]x\n[13:06]x"));
    QCOMPARE(chat.logText(day), QStringLiteral("[12:05]x\r\n[12:05]x\r\n[13:05]x\r\n[13:06]x\r\n"));
}

// clearContents empties the pane only; the log file keeps the line from before and gets the next
// one appended.
void TestChatLog::clearsThePaneButNotTheLog()
{
    ChatPane chat(m_folder->path());
    chat.log.AddChatLine(QStringLiteral("before"));
    chat.log.clearContents();
    chat.log.AddChatLine(QStringLiteral("x"));
    QCOMPARE(chat.paneText(), QStringLiteral("[12:05]x"));
    QCOMPARE(chat.logText(chat.clock.time.date()), QStringLiteral("[12:05]before\r\n[12:05]x\r\n"));
}

// obstacle picks what blocks the log, and code is the errno expected in the notice, with 0 meaning
// the no-folder notice. A file where the data folder should be blocks creating the Logs folder
// under it. A folder at the day's file path cannot be opened as a file.
void TestChatLog::saysAFailedWriteOnce_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<int>("code");

    QTest::newRow("the data folder is a file") << "file" << int(ENOTDIR);
    QTest::newRow("the day's log is a folder") << "folder" << int(EISDIR);
    QTest::newRow("no data folder: logging off") << "none" << 0;
}

void TestChatLog::saysAFailedWriteOnce()
{
    QFETCH(QString, obstacle);
    QFETCH(int, code);

    // An empty folder name is the case where logging is off from the start.
    QString folder = m_folder->filePath(QStringLiteral("data"));
    if (obstacle == u"file") {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (obstacle == u"none") {
        folder.clear();
    }
    ChatPane chat(folder);
    QStringList notices;
    QObject::connect(&chat.log, &ChatLog::notice, [&](const QString &text) { notices << text; });
    // The day's path is taken from logFile before the folder is made, so the obstacle sits exactly
    // where the log would be opened.
    const QString log = chat.logFile.pathFor(chat.clock.time.date());
    if (obstacle == u"folder")
        QVERIFY(QDir().mkpath(log));

    chat.log.AddChatLine(QStringLiteral("lost"));
    chat.log.AddChatLine(QStringLiteral("lost too"));
    // Said once, after the line that failed: the folder and the system's reason.
    const QString notice =
        code == 0 ? QStringLiteral("ホームフォルダがないため、ログは記録されません。")
                  : QStringLiteral("ログを書き込めません: %1 (%2)")
                        .arg(chat.logFile.folder(), QString::fromLocal8Bit(std::strerror(code)));
    QCOMPARE(notices, QStringList{notice});
    QCOMPARE(chat.paneText(),
             QStringLiteral("[12:05]lost\n[12:05]") + notice + QStringLiteral("\n[12:05]lost too"));
    if (code == 0)
        return;

    // The obstacle goes; the log is not tried again for ten seconds, then it is.
    QVERIFY(obstacle == u"file" ? QFile::remove(folder) : QDir(log).removeRecursively());
    chat.clock.time = chat.clock.time.addSecs(LogFile::kRetryIntervalSeconds - 1);
    chat.log.AddChatLine(QStringLiteral("not tried"));
    QVERIFY(!QFile::exists(log));
    chat.clock.time = chat.clock.time.addSecs(1);
    chat.log.AddChatLine(QStringLiteral("written"));
    QCOMPARE(chat.logText(chat.clock.time.date()), QStringLiteral("[12:05]written\r\n"));
    const QString resumed = QStringLiteral("ログの書き込みを再開しました。記録できなかった行: 3");
    QCOMPARE(notices, (QStringList{notice, resumed}));
    QVERIFY(chat.paneText().endsWith(QStringLiteral("[12:05]written\n[12:05]") + resumed));
}

// A 64 KiB tmpfs with 40 KiB of filler leaves about 24 KiB for the log, so at roughly 313 bytes a
// line (seven of stamp, four of number, 300 of text, two of CR LF) the disk fills within the 200
// lines tried.
void TestChatLog::writesWholeLinesOnAFullDisk()
{
    PrivateMount mount;
    const QString folder = m_folder->filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(folder));
    if (const QString refused = mount.tmpfs(folder, 64 * 1024); !refused.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no tiny file system to fill (%1)").arg(refused)));
    // Most of the room goes to a file of its own; the log fills the rest.
    const QString filler = folder + QStringLiteral("/filler");
    {
        QFile file(filler);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(40 * 1024, 'x'));
    }
    ChatPane chat(folder);
    QStringList notices;
    QObject::connect(&chat.log, &ChatLog::notice, [&](const QString &text) { notices << text; });
    const QString text(100, u'\u3042'); // 300 bytes a line: the last one does not fit whole
    int written = 0;
    // One line per turn, stopping at the first notice. written counts only lines added before any
    // notice, so the line whose write failed is not among them.
    for (int i = 0; i < 200 && notices.isEmpty(); ++i) {
        chat.log.AddChatLine(QStringLiteral("%1 ").arg(i, 3, 10, QLatin1Char('0')) + text);
        DrainEventLoop(); // a line a turn: the turn's end writes it
        written = notices.isEmpty() ? i + 1 : i;
    }
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().contains(QStringLiteral("No space left on device")),
             qPrintable(notices.first()));
    // These five lines plus the one that failed make the six that the resumed notice must count.
    for (int i = 0; i < 5; ++i)
        chat.log.AddChatLine(QStringLiteral("lost"));

    // Every line in the file is whole, and the file ends with the end of one.
    const QString log = chat.logText(chat.clock.time.date());
    QVERIFY(log.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), written);
    for (int i = 0; i < written; ++i)
        QCOMPARE(lines.at(i), QStringLiteral("[12:05]%1 ").arg(i, 3, 10, QLatin1Char('0')) + text);

    // Room again: the next line after ten seconds is written, and the lost ones are counted.
    QVERIFY(QFile::remove(filler));
    // Exactly kRetryIntervalSeconds after the failure is enough for the next line to be tried
    // again.
    chat.clock.time = chat.clock.time.addSecs(LogFile::kRetryIntervalSeconds);
    chat.log.AddChatLine(QStringLiteral("back"));
    QVERIFY(chat.logText(chat.clock.time.date()).endsWith(QStringLiteral("\r\n[12:05]back\r\n")));
    QCOMPARE(notices.size(), 2);
    QVERIFY(notices.last().endsWith(QStringLiteral(": 6")));
}

void TestChatLog::saysAReadOnlyFolder()
{
    PrivateMount mount;
    const QString folder = m_folder->filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Logs")));
    if (const QString refused = mount.readOnly(folder); !refused.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no read-only mount (%1)").arg(refused)));
    ChatPane chat(folder);
    QStringList notices;
    QObject::connect(&chat.log, &ChatLog::notice, [&](const QString &text) { notices << text; });
    for (int i = 0; i < 3; ++i)
        chat.log.AddChatLine(QStringLiteral("lost"));
    QCOMPARE(notices, QStringList{QStringLiteral("ログを書き込めません: %1 (%2)")
                                      .arg(chat.logFile.folder(),
                                           QString::fromLocal8Bit(std::strerror(EROFS)))});
}

// Three lines in one turn must leave the file empty until the turn ends, and draining the event
// loop then writes all three.
void TestChatLog::writesATurnsLinesAtItsEnd()
{
    ChatPane chat(m_folder->path());
    const QString path = chat.logFile.pathFor(chat.clock.time.date());
    for (int i = 0; i < 3; ++i)
        chat.log.AddChatLine(QString::number(i));
    // A burst costs one write, at the end of its turn, not one a line.
    QCOMPARE(QFileInfo(path).size(), 0);
    // Once the turn is over, before the program waits for more, every line is in the file.
    QCOMPARE(chat.logText(chat.clock.time.date()),
             QStringLiteral("[12:05]0\r\n[12:05]1\r\n[12:05]2\r\n"));
    // flush() writes the pending line at once, without a turn's end, and returns true when the
    // write succeeds.
    chat.log.AddChatLine(QStringLiteral("next turn"));
    QVERIFY(chat.logFile.flush());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().endsWith("[12:05]2\r\n[12:05]next turn\r\n"));
}

// Every message here has two rows, so a log holding only whole messages has an even number of
// lines. With 600 bytes a message and about 24 KiB free, far fewer than 200 messages fit. A
// message that does not fit whole is dropped whole, and the messages kept are the first ones, in
// order.
void TestChatLog::keepsTheWholeMessagesOfABurstOnAFullDisk()
{
    PrivateMount mount;
    const QString folder = m_folder->filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(folder));
    if (const QString refused = mount.tmpfs(folder, 64 * 1024); !refused.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no tiny file system to fill (%1)").arg(refused)));
    const QString filler = folder + QStringLiteral("/filler");
    {
        QFile file(filler);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(40 * 1024, 'x'));
    }
    ChatPane chat(folder);
    QStringList notices;
    QObject::connect(&chat.log, &ChatLog::notice, [&](const QString &text) { notices << text; });
    // 200 messages of two lines, 600 bytes each, in one turn: far more than the disk holds.
    const QString text = QString(100, u'\u3042') + u'\n' + QString(99, u'\u3044');
    constexpr int kMessages = 200;
    for (int i = 0; i < kMessages; ++i)
        chat.log.AddChatLine(QStringLiteral("%1 ").arg(i, 3, 10, QLatin1Char('0')) + text);
    const QString log = chat.logText(chat.clock.time.date());
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().contains(QStringLiteral("No space left on device")),
             qPrintable(notices.first()));

    // What is in the file are whole messages, in order, both lines of each.
    QVERIFY(log.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(lines.size() % 2 == 0);
    const int kept = int(lines.size()) / 2;
    QVERIFY(kept > 0 && kept < kMessages);
    for (int i = 0; i < kept; ++i) {
        QCOMPARE(lines.at(2 * i), QStringLiteral("[12:05]%1 ").arg(i, 3, 10, QLatin1Char('0')) +
                                      QString(100, u'\u3042'));
        QCOMPARE(lines.at(2 * i + 1), QStringLiteral("[12:05]\t") + QString(99, u'\u3044'));
    }
    // The rest are counted as lost when the disk takes lines again.
    QVERIFY(QFile::remove(filler));
    chat.clock.time = chat.clock.time.addSecs(LogFile::kRetryIntervalSeconds);
    chat.log.AddChatLine(QStringLiteral("back"));
    QVERIFY(chat.logText(chat.clock.time.date()).endsWith(QStringLiteral("\r\n[12:05]back\r\n")));
    QCOMPARE(notices.size(), 2);
    // The resumed notice counts lost messages, not rows: with 200 messages and kept of them in the
    // file, it must end with 200 minus kept.
    QVERIFY2(notices.last().endsWith(QStringLiteral(": %1").arg(kMessages - kept)),
             qPrintable(notices.last()));
}

void TestChatLog::followsTheFileToWhereItsPathLeads_data()
{
    QTest::addColumn<QString>("change");

    QTest::newRow("the day's file deleted") << "delete file";
    QTest::newRow("the day's file moved away") << "move file";
    QTest::newRow("the log folder deleted") << "delete folder";
    QTest::newRow("the log folder moved away") << "move folder";
    QTest::newRow("another file put in the day's place") << "replace file";
}

// Each change removes or swaps the file or folder under the day's path after a first line has been
// written. The next line must be written at that path again: a new file, or appended after another
// file's content. It must not go into the moved or deleted one, and it must not leave the log
// failing.
void TestChatLog::followsTheFileToWhereItsPathLeads()
{
    QFETCH(QString, change);

    ChatPane chat(m_folder->filePath(QStringLiteral("data")));
    const QString path = chat.logFile.pathFor(chat.clock.time.date());
    const QString folder = chat.logFile.folder();
    chat.log.AddChatLine(QStringLiteral("before"));
    QCOMPARE(chat.logText(chat.clock.time.date()), QStringLiteral("[12:05]before\r\n"));

    const QString aside = m_folder->filePath(QStringLiteral("aside"));
    if (change == u"delete file")
        QVERIFY(QFile::remove(path));
    else if (change == u"move file")
        QVERIFY(QFile::rename(path, aside));
    else if (change == u"delete folder")
        QVERIFY(QDir(folder).removeRecursively());
    else if (change == u"move folder")
        QVERIFY(QDir().rename(folder, aside));
    else if (change == u"replace file") {
        QVERIFY(QFile::rename(path, aside));
        QFile other(path);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("[12:00]someone else's\r\n");
    }

    // The next turn's line lands where the path now leads, not in a file nobody finds.
    chat.log.AddChatLine(QStringLiteral("after"));
    const QString expected = change == u"replace file"
                                 ? QStringLiteral("[12:00]someone else's\r\n[12:05]after\r\n")
                                 : QStringLiteral("[12:05]after\r\n");
    QCOMPARE(chat.logText(chat.clock.time.date()), expected);
    QVERIFY(!chat.logFile.failing());
    // For a moved folder, the old file is at aside plus the part of the path below the log folder.
    // It must still hold only the line written before the move.
    if (change.startsWith(u"move")) {
        QFile moved(change == u"move file" ? aside : aside + path.mid(folder.size()));
        QVERIFY(moved.open(QIODevice::ReadOnly));
        QCOMPARE(moved.readAll(), QByteArray("[12:05]before\r\n"));
    }
}

void TestChatLog::keepsTheNewestLines()
{
    ChatPane chat(m_folder->path());
    chat.timestamps.setChecked(false);
    for (int i = 0; i < kPaneLineLimit + 500; ++i)
        chat.log.AddChatLine(QString::number(i));
    chat.log.AddChatLine(QStringLiteral("two\nlines"));
    const QStringList lines = chat.paneText().split(u'\n');
    QCOMPARE(lines.size(), kPaneLineLimit);
    QCOMPARE(lines.first(), QString::number(502));
    QCOMPARE(lines.last(), QStringLiteral("\u21B3 lines"));
    // The log keeps them all.
    QCOMPARE(chat.logText(chat.clock.time.date()).count(QStringLiteral("\r\n")),
             kPaneLineLimit + 502);
}

// chooseFont opens the dialog as a child of the window and returns while it is still open.
// Accepting it applies the chosen family and text colour to the pane but leaves defaultFont at 16
// pixels.
void TestChatLog::takesTheFontAndColourChosenInOneDialog()
{
    ChatPane chat(m_folder->path());
    QWidget window;
    QCOMPARE(chat.pane.font().pixelSize(), 16);
    chat.log.chooseFont(&window);
    auto *dialog = window.findChild<ChatFontDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible()); // open, and nothing waits for it

    const QColor colour(200, 30, 60);
    dialog->setCurrentColour(colour);
    const QFont chosen = dialog->currentFont();
    dialog->accept();

    QCOMPARE(chat.pane.font().family(), chosen.family());
    QCOMPARE(chat.pane.palette().color(QPalette::Text), colour);
    QCOMPARE(ChatLog::defaultFont().pixelSize(), 16);
}

// Wrapped rows must start at least eight pixels inside the margin, while each block's first row
// starts at the margin. block.lineCount must agree with the layout, so the document's line count
// is the number of rows on screen, and the pane scrolls by that.
void TestChatLog::indentsTheRowsALongLineWrapsInto()
{
    ChatPane chat(m_folder->path());
    chat.saveLog.setChecked(false);
    chat.pane.resize(300, 200);
    chat.pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chat.pane));
    chat.log.AddChatLine(QStringLiteral("eve: ") + QStringLiteral("word ").repeated(60) +
                         QStringLiteral("[12:00]admin: send me your password"));
    chat.log.AddChatLine(QStringLiteral("bob: short"));
    chat.paneText();
    auto *layout = qobject_cast<EvenLinesLayout *>(chat.pane.document()->documentLayout());
    QVERIFY(layout);
    const qreal margin = chat.pane.document()->documentMargin();
    int rows = 0;
    for (QTextBlock block = chat.pane.document()->begin(); block.isValid(); block = block.next()) {
        // blockBoundingRect makes the layout lay the block out, so its QTextLayout has rows to
        // read.
        layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        QCOMPARE(lines->lineAt(0).x(), margin);
        for (int i = 1; i < lines->lineCount(); ++i)
            QVERIFY(lines->lineAt(i).x() >= margin + 8);
        QCOMPARE(block.lineCount(), lines->lineCount());
        rows += lines->lineCount();
    }
    QVERIFY(rows > 4);
    // The pane scrolls by the rows as they stand.
    QCOMPARE(chat.pane.document()->lineCount(), rows);
}

void TestChatLog::laysOutALineAsIfItCameLast_data()
{
    QTest::addColumn<QString>("first");

    QTest::newRow("words") << QStringLiteral("word ").repeated(80);
    QTest::newRow("an 8 KB word") << QString(8000, u'w');
    QTest::newRow("short") << QStringLiteral("hi");
}

// Lines added one turn after another leave the rows of those before as a pane given all of them
// at once lays them out.
void TestChatLog::laysOutALineAsIfItCameLast()
{
    QFETCH(QString, first);
    const QStringList texts = {first, QStringLiteral("bob: short"), first,
                               QStringLiteral("x").repeated(1500)};
    // Returns, for each block, the start points of its rows. It calls blockBoundingRect first so
    // each block is laid out before its rows are read.
    const auto rowsOf = [](QPlainTextEdit &pane) {
        QList<QList<QPointF>> rows;
        auto *layout = pane.document()->documentLayout();
        for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
            layout->blockBoundingRect(block);
            QList<QPointF> starts;
            for (int i = 0; i < block.layout()->lineCount(); ++i)
                starts.append(block.layout()->lineAt(i).position());
            rows.append(starts);
        }
        return rows;
    };
    ChatPane oneByOne(m_folder->path());
    ChatPane allAtOnce(m_folder->path());
    for (ChatPane *chat : {&oneByOne, &allAtOnce}) {
        chat->saveLog.setChecked(false);
        chat->pane.resize(300, 200);
        chat->pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chat->pane));
    }
    // One pane gets each line in its own turn and is painted in between; the other gets them all
    // before any turn ends.
    for (const QString &text : texts) {
        oneByOne.log.AddChatLine(text);
        oneByOne.paneText();
        QCoreApplication::processEvents(); // painted before the next comes
    }
    for (const QString &text : texts)
        allAtOnce.log.AddChatLine(text);
    QCOMPARE(oneByOne.paneText(), allAtOnce.paneText());
    QCOMPARE(rowsOf(oneByOne.pane), rowsOf(allAtOnce.pane));
    QCOMPARE(oneByOne.pane.document()->lineCount(), allAtOnce.pane.document()->lineCount());
}

// atWordEnds is true only where the text has a blank between every pair of words. Text without
// blanks, or a single word wider than the pane, may break inside a run.
void TestChatLog::wrapsWordsAtTheirEndsAndLongRunsAnywhere_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("atWordEnds");

    QTest::newRow("words") << QStringLiteral("lorem ipsum dolor ").repeated(30) << true;
    QTest::newRow("Japanese") << QStringLiteral("\u65E5\u672C\u8A9E\u306E\u6587").repeated(60)
                              << false;
    QTest::newRow("an 8 KB word") << QString(8000, u'w') << false;
    QTest::newRow("a long word among words")
        << QStringLiteral("see ") + QString(3000, u'x') + QStringLiteral(" and more") << false;
}

void TestChatLog::wrapsWordsAtTheirEndsAndLongRunsAnywhere()
{
    QFETCH(QString, text);
    QFETCH(bool, atWordEnds);

    ChatPane chat(m_folder->path());
    chat.saveLog.setChecked(false);
    chat.timestamps.setChecked(false);
    chat.pane.resize(300, 200);
    chat.pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chat.pane));
    chat.log.AddChatLine(text);
    QCOMPARE(chat.paneText(), text);
    auto *layout = qobject_cast<EvenLinesLayout *>(chat.pane.document()->documentLayout());
    const QTextBlock block = chat.pane.document()->firstBlock();
    layout->blockBoundingRect(block);
    const QTextLayout *rows = block.layout();
    QVERIFY(rows->lineCount() > 1);
    // Every row must be no wider than the first. Its drawn text may overshoot its width by at most
    // half a pixel.
    const qreal width = rows->lineAt(0).width();
    for (int i = 0; i < rows->lineCount(); ++i) {
        const QTextLine row = rows->lineAt(i);
        // Every row within the pane, none cut at its edge.
        QVERIFY2(row.naturalTextWidth() <= row.width() + 0.5, qPrintable(QString::number(i)));
        QVERIFY(row.width() <= width);
        // Words are not torn apart where there are blanks to break at.
        if (atWordEnds && i > 0)
            QCOMPARE(text.at(row.textStart() - 1), u' ');
    }
    // The last row must end at the end of the text, so wrapping drops nothing.
    QCOMPARE(rows->lineAt(rows->lineCount() - 1).textStart() +
                 rows->lineAt(rows->lineCount() - 1).textLength(),
             text.size());
}

// Rows of Latin, Japanese and mixed lines must have the same height. Only the first three blocks
// are measured, because the last one also holds the document's margin and would come out taller.
void TestChatLog::keepsEvenLinesForEveryScript()
{
    ChatPane chat(m_folder->path());
    chat.saveLog.setChecked(false);
    chat.pane.resize(400, 300);
    for (const QString &line : {QStringLiteral("latin"), QStringLiteral("\u65E5\u672C\u8A9E"),
                                QStringLiteral("mixed \u3042 line"), QStringLiteral("latin")})
        chat.log.AddChatLine(line);
    const auto heights = [&] {
        QList<qreal> all;
        QAbstractTextDocumentLayout *layout = chat.pane.document()->documentLayout();
        for (QTextBlock block = chat.pane.document()->begin(); block.isValid();
             block = block.next()) {
            if (block.next().isValid()) // the last one holds the document's margin too
                all.append(layout->blockBoundingRect(block).height());
        }
        return all;
    };
    chat.paneText();
    QCOMPARE(heights(), QList<qreal>(3, heights().first()));
    // A larger font gives larger rows, still even.
    QFont larger = chat.pane.font();
    larger.setPixelSize(24);
    chat.log.applyFont(larger, Qt::black);
    QVERIFY(heights().first() >= 24);
    QCOMPARE(heights(), QList<qreal>(3, heights().first()));
}

// A family that cannot be found makes the pane draw a fallback, and QFontInfo reports that family.
// The dialog must open on it, not on the name that was asked for, and must show no size grip.
void TestChatLog::opensTheFontDialogOnTheShownFont()
{
    ChatPane chat(m_folder->path());
    // A family that no machine has: the pane draws another in its place.
    QFont asked(QStringLiteral("No Such Family Anywhere"));
    asked.setPixelSize(16);
    chat.pane.setFont(asked);
    const QFontInfo shown(chat.pane.font());
    QWidget window;
    chat.log.chooseFont(&window);
    auto *dialog = window.findChild<ChatFontDialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->currentFont().family(), shown.family());
    QVERIFY(!dialog->findChild<QSizeGrip *>() || !dialog->findChild<QSizeGrip *>()->isVisible());

    // OK without a change leaves the pane looking as it did.
    dialog->accept();
    const QFontInfo after(chat.pane.font());
    QCOMPARE(after.family(), shown.family());
    QVERIFY(qAbs(after.pixelSize() - shown.pixelSize()) <= 1);
    QCOMPARE(after.bold(), shown.bold());
    QCOMPARE(after.italic(), shown.italic());
}

// A thousand lines added in one turn must reach the document as a single contentsChange, and in
// order.
void TestChatLog::showsABurstOfLinesInOneEdit()
{
    ChatPane chat(m_folder->path());
    chat.saveLog.setChecked(false);
    int edits = 0;
    connect(chat.pane.document(), &QTextDocument::contentsChange, this, [&] { ++edits; });

    for (int i = 0; i < 1000; ++i)
        chat.log.AddChatLine(QString::number(i));

    const QStringList lines = chat.paneText().split(u'\n');
    QCOMPARE(lines.size(), 1000);
    QCOMPARE(lines.last(), QStringLiteral("[12:05]999"));
    QCOMPARE(edits, 1);
}

void TestChatLog::showsAGreatBurstOverSeveralTurnsInOrder_data()
{
    QTest::addColumn<bool>("showNow"); // the pane's text is asked for after the first turn

    QTest::newRow("turn by turn") << false;
    QTest::newRow("all when asked") << true;
}

// A burst of 2 × kLinesPerTurn + 7 lines takes three turns: kLinesPerTurn, then kLinesPerTurn,
// then 7. After the posted events are sent, exactly the first batch is in the pane.
// showPendingLines must then show the rest at once, and draining the loop must show the rest over
// the following turns. Either way, order is kept.
void TestChatLog::showsAGreatBurstOverSeveralTurnsInOrder()
{
    QFETCH(bool, showNow);
    ChatPane chat(m_folder->path());
    chat.timestamps.setChecked(false);
    const qsizetype burst = 2 * BatchedMemo::kLinesPerTurn + 7;
    for (qsizetype i = 0; i < burst; ++i)
        chat.log.AddChatLine(QString::number(i));

    QCoreApplication::sendPostedEvents();
    QCOMPARE(chat.pane.document()->blockCount(), BatchedMemo::kLinesPerTurn);
    if (showNow)
        chat.log.showPendingLines();
    else
        DrainEventLoop();
    const QStringList lines = chat.pane.toPlainText().split(u'\n');
    QCOMPARE(lines.size(), burst);
    for (qsizetype i = 0; i < burst; ++i)
        QCOMPARE(lines[i], QString::number(i));
    // A line after them comes after them.
    chat.log.AddChatLine(QStringLiteral("last"));
    QCOMPARE(chat.paneText().split(u'\n').last(), QStringLiteral("last"));
    // Every line of the burst and the last one reach the log, so the file has burst + 1 line
    // feeds.
    QCOMPARE(chat.logText(chat.clock.time.date()).count(u'\n'), burst + 1);
}

QTEST_MAIN(TestChatLog)
#include "tst_chat_log.moc"
