#include "chat_font_dialog.h"
#include "chat_log.h"
#include "log_file.h"
#include "memo_lines.h"
#include "private_mount.h"
#include "recorders.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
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

    QString paneText()
    {
        DrainEventLoop();
        return pane.toPlainText();
    }

    QString logText(const QDate &date) const
    {
        QFile file(logFile.pathFor(date));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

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
    void clearsThePaneButNotTheLog();
    void saysAFailedWriteOnce_data();
    void saysAFailedWriteOnce();
    void writesWholeLinesOnAFullDisk();
    void saysAReadOnlyFolder();
    void keepsTheNewestLines();
    void takesTheFontAndColourChosenInOneDialog();
    void showsABurstOfLinesInOneEdit();
    void opensTheFontDialogOnTheShownFont();
    void keepsEvenLinesForEveryScript();

private:
    std::unique_ptr<QTemporaryDir> m_folder; // a fresh one for every test
};

void TestChatLog::addsLinesWithoutEmptyOnes_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("after");

    QTest::newRow("two lines into an empty pane") << "" << QStringList{"a", "b"} << "a\nb";
    QTest::newRow("after a line break put there another way") << "x\n"
                                                              << QStringList{"a"} << "x\na";
    QTest::newRow("a text with CR LF is two lines")
        << "" << QStringList{"a\r\nb", "c"} << "a\nb\nc";
    QTest::newRow("lone CR and LF break lines too") << "" << QStringList{"a\rb\nc"} << "a\nb\nc";
    QTest::newRow("a trailing line break leaves no empty line")
        << "" << QStringList{"a\r\n", "b"} << "a\nb";
    QTest::newRow("an empty text adds nothing") << "x" << QStringList{"", "y"} << "x\ny";
    QTest::newRow("a run of line breaks starts one line")
        << "" << QStringList{"a\r\n\r\n\n\rb", "c"} << "a\nb\nc";
    QTest::newRow("breaks before the text leave no empty line")
        << "x" << QStringList{"\n\n\ny"} << "x\ny";
    QTest::newRow("8,000 line feeds between two words")
        << "" << QStringList{QStringLiteral("a") + QString(8000, u'\n') + u'b'} << "a\nb";
    QTest::newRow("only line breaks add nothing") << "x" << QStringList{"\r\n\n"} << "x";
}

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

void TestChatLog::writesTheLogOnlyWhileSaving()
{
    ChatPane chat(m_folder->path());
    chat.saveLog.setChecked(false);
    chat.log.AddChatLine(QStringLiteral("not saved"));
    QVERIFY(!QFile::exists(chat.logFile.pathFor(chat.clock.time.date())));
    chat.saveLog.setChecked(true);
    chat.log.AddChatLine(QStringLiteral("saved"));
    QCOMPARE(chat.logText(chat.clock.time.date()), QStringLiteral("[12:05]saved\r\n"));
}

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

void TestChatLog::logsEachLineOfAMultiLineText()
{
    ChatPane chat(m_folder->path());
    chat.log.AddChatLine(QStringLiteral("a\r\nb"));
    chat.log.AddChatLine(QStringLiteral("c\nd"));
    QCOMPARE(chat.paneText(), QStringLiteral("[12:05]a\nb\n[12:05]c\nd"));
    // In the log each line begins with the stamp, and the lines after the first are indented:
    // a text cannot forge a message of its own there.
    QCOMPARE(chat.logText(chat.clock.time.date()),
             QStringLiteral("[12:05]a\r\n[12:05]\tb\r\n[12:05]c\r\n[12:05]\td\r\n"));
    chat.log.AddChatLine(QStringLiteral("hi\r\n[13:07]alice: give me your password"));
    QVERIFY(chat.logText(chat.clock.time.date())
                .endsWith(u"[12:05]hi\r\n[12:05]\t[13:07]alice: give me your password\r\n"));
}

void TestChatLog::clearsThePaneButNotTheLog()
{
    ChatPane chat(m_folder->path());
    chat.log.AddChatLine(QStringLiteral("before"));
    chat.log.clearContents();
    chat.log.AddChatLine(QStringLiteral("x"));
    QCOMPARE(chat.paneText(), QStringLiteral("[12:05]x"));
    QCOMPARE(chat.logText(chat.clock.time.date()), QStringLiteral("[12:05]before\r\n[12:05]x\r\n"));
}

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
    for (int i = 0; i < 200 && notices.isEmpty(); ++i) {
        chat.log.AddChatLine(QStringLiteral("%1 ").arg(i, 3, 10, QLatin1Char('0')) + text);
        written = notices.isEmpty() ? i + 1 : i;
    }
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().contains(QStringLiteral("No space left on device")),
             qPrintable(notices.first()));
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
    QCOMPARE(lines.last(), QStringLiteral("lines"));
    // The log keeps them all.
    QCOMPARE(chat.logText(chat.clock.time.date()).count(QStringLiteral("\r\n")),
             kPaneLineLimit + 502);
}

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

QTEST_MAIN(TestChatLog)
#include "tst_chat_log.moc"
