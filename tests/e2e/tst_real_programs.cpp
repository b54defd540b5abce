// The real programs: tovrelui beside zol-engine-sim, both on the engine's fixed port.

#include "commands.h"
#include "engine_port_table.h"
#include "fake_engine.h"
#include "program_runner.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QStandardPaths>
#include <QTest>
#include <QUdpSocket>

#include <csignal>

// Runs the built front-end program and engine as separate processes. Both use port 34522, so these
// tests cannot run beside another engine on that port.
class TestRealPrograms : public QObject {
    Q_OBJECT

private slots:
    void init();
    void attachesAndRefusesASecondFrontEnd();
    void detachesOnceWhenTerminated_data();
    void detachesOnceWhenTerminated();
    void detachesWhenTheDisplayGoes();
    void saysSoWhenTheFirstCannotBeReached();
    void findsAnEngineStartedAgain_data();
    void findsAnEngineStartedAgain();
    void secondStartOnlyBringsTheFirstForward_data();
    void secondStartOnlyBringsTheFirstForward();
    void startsNormallyAfterAKilledInstance();

private:
    // Each call makes a fresh runner sharing m_home, so a second copy sees the first's runtime
    // folder. ProgramRunner holds a QProcess and declares a destructor, so it can be neither
    // copied nor moved. Returning and initialising it by value relies on C++17's guaranteed copy
    // elision.
    ProgramRunner frontEnd() { return ProgramRunner(QStringLiteral(TOVRELUI), {}, *m_home); }
    std::unique_ptr<ProgramRunner> startEngine(const QStringList &arguments);
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestRealPrograms::init()
{
    // init() runs before each test function and each data row, so every run gets a fresh home.
    m_home = std::make_unique<QTemporaryDir>();
    const QString runtime = m_home->filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(runtime));
    // Owner-only access (mode 0700) is what QStandardPaths expects of a runtime folder; it warns
    // about any other mode.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

std::unique_ptr<ProgramRunner> TestRealPrograms::startEngine(const QStringList &arguments)
{
    // No --port is given, so the engine uses its default. The checks below expect that port to be
    // 34522. A failed start, or no "listening" line within 10 s, returns nullptr, which each
    // caller checks with QVERIFY.
    auto engine = std::make_unique<ProgramRunner>(
        QStringLiteral(ZOL_ENGINE_SIM),
        QStringList{QStringLiteral("--verbose"), QStringLiteral("--calm")} + arguments, *m_home);
    if (!engine->start() || !engine->waitForOutput(QStringLiteral("listening")))
        return nullptr;
    return engine;
}

void TestRealPrograms::attachesAndRefusesASecondFrontEnd()
{
    auto engine = startEngine({QStringLiteral("--logged-in"), QStringLiteral("alice")});
    QVERIFY(engine);
    ProgramRunner tovrelui = frontEnd();
    QVERIFY(tovrelui.start());
    QVERIFY(engine->waitForOutput(QStringLiteral("ZOL_CLIENT_CAPS;03;")));
    QVERIFY(engine->waitForOutput(QStringLiteral("ZOL_CLIENT_GETSTATE;")));

    // Another front-end asking now is told the engine is in use.
    QUdpSocket other;
    QVERIFY(other.bind(QHostAddress(QHostAddress::LocalHost), 0));
    // Sends an attach straight to port 34522 from a socket of the test's own, as a second front
    // end would.
    other.writeDatagram(Command::Attach(), QHostAddress(QHostAddress::LocalHost), 34522);
    QVERIFY(other.waitForReadyRead(5000));
    QCOMPARE(other.receiveDatagram().data(), QByteArray("ZOL_CLIENT_ENGINE_IN_USE;"));

    // The engine's status line lands in the day's chat log.
    const QString log = m_home->filePath(QStringLiteral("data/TovrelUI/Logs/") +
                                         QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                                         QStringLiteral(".log"));
    // The file is there from the line's turn on; the line, by the turn's end.
    const auto logBytes = [&log] {
        QFile file(log);
        // A missing file reads as empty, so the retry loop keeps polling until the file appears.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTRY_VERIFY_WITH_TIMEOUT(logBytes().contains("]Connected to Quorl as alice.\r\n"), 5000);
}

void TestRealPrograms::detachesOnceWhenTerminated_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP: the terminal was closed") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

void TestRealPrograms::detachesOnceWhenTerminated()
{
    QFETCH(int, signalNumber);
    auto engine = startEngine({});
    QVERIFY(engine);
    ProgramRunner tovrelui = frontEnd();
    QVERIFY(tovrelui.start());
    QVERIFY(engine->waitForOutput(QStringLiteral("ZOL_CLIENT_GETSTATE;")));

    // The same signal is sent twice in a row. Even so, the run must end in a normal exit with code
    // 0 and a single DETACH.
    tovrelui.signal(signalNumber);
    tovrelui.signal(signalNumber);
    QVERIFY(tovrelui.waitForExit());
    QCOMPARE(tovrelui.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tovrelui.exitCode(), 0);
    QVERIFY(engine->waitForOutput(QStringLiteral("ZOL_CLIENT_DETACH;")));
    // Waiting 200 ms gives a late second DETACH time to show up in the count below.
    QTest::qWait(200); // shows that no second DETACH follows
    QCOMPARE(engine->countOutputLines(QStringLiteral("ZOL_CLIENT_DETACH;")), 1);
}

void TestRealPrograms::detachesWhenTheDisplayGoes()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        QSKIP("Xvfb is not installed: no X server to take away (scripts/install-deps.sh has it)");
    // With -displayfd 1, Xvfb picks a free display and writes its number to standard output, where
    // the runner collects it.
    ProgramRunner display(xvfb,
                          {QStringLiteral("-displayfd"), QStringLiteral("1"),
                           QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                          *m_home);
    QVERIFY(display.start());
    QVERIFY(QTest::qWaitFor([&] { return !display.outputLines().isEmpty(); }, 10000));
    bool isNumber = false;
    // The first line is the display number. For example, "5" becomes DISPLAY ":5".
    const int number = display.outputLines().first().trimmed().toInt(&isNumber);
    QVERIFY(isNumber);

    auto engine = startEngine({});
    QVERIFY(engine);
    ProgramRunner tovrelui = frontEnd();
    // Forces the X11 platform, so the display that is killed is the one the front end uses.
    tovrelui.setEnvironmentValue(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    tovrelui.setEnvironmentValue(QStringLiteral("DISPLAY"), u':' + QString::number(number));
    QVERIFY(tovrelui.start());
    QVERIFY(engine->waitForOutput(QStringLiteral("ZOL_CLIENT_GETSTATE;")));

    // Killing the X server takes the display away. The front end must then exit and detach exactly
    // once.
    display.signal(SIGKILL);
    QVERIFY(tovrelui.waitForExit());
    QVERIFY(engine->waitForOutput(QStringLiteral("ZOL_CLIENT_DETACH;")));
    QCOMPARE(engine->countOutputLines(QStringLiteral("ZOL_CLIENT_DETACH;")), 1);
}

void TestRealPrograms::saysSoWhenTheFirstCannotBeReached()
{
    FakeEngine silent(34522);
    QCOMPARE(silent.port(), quint16(34522));
    ProgramRunner first = frontEnd();
    QVERIFY(first.start());
    // One datagram received means the first copy is running and searching.
    QVERIFY(silent.waitForReceived(1));
    // The socket the first listens on is deleted while it runs.
    QVERIFY(QFile::remove(m_home->filePath(QStringLiteral("runtime/TovrelUI.socket"))));

    ProgramRunner second = frontEnd();
    QVERIFY(second.start());
    // Not a silent end: it says so (in a box, and on its error output).
    QVERIFY(second.waitForOutput(QStringLiteral("does not answer"), std::chrono::seconds(10)));
    // Still running after 200 ms means it stays open; it is then killed, since nobody closes the
    // box.
    QVERIFY(!second.waitForExit(std::chrono::milliseconds(200))); // the box waits for the user
    second.signal(SIGKILL);
    QVERIFY(second.waitForExit());
    first.signal(SIGTERM);
    QVERIFY(first.waitForExit());
}

void TestRealPrograms::findsAnEngineStartedAgain_data()
{
    QTest::addColumn<int>("downMs");
    QTest::newRow("started again at once: an update") << 0;
    QTest::newRow("down for three seconds: a crash") << 3000;
}

void TestRealPrograms::findsAnEngineStartedAgain()
{
    QFETCH(int, downMs);
    // Only the immediate-restart row needs the kernel's socket tables; the other row runs
    // regardless.
    if (downMs == 0 && !UdpSocketsBoundOn(34522))
        QSKIP("the kernel's socket tables (/proc/net/udp) cannot be read here");
    const QStringList loggedIn{QStringLiteral("--logged-in"), QStringLiteral("alice")};
    auto engine = startEngine(loggedIn);
    QVERIFY(engine);
    ProgramRunner tovrelui = frontEnd();
    QVERIFY(tovrelui.start());
    const QString log = m_home->filePath(QStringLiteral("data/TovrelUI/Logs/") +
                                         QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                                         QStringLiteral(".log"));
    const auto logText = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The first session stands before the engine goes: killed as soon as it has read GETSTATE,
    // the engine may never have answered it.
    QTRY_COMPARE_WITH_TIMEOUT(logText().count(QStringLiteral("]Connected to Quorl as alice.")), 1,
                              10000);

    QElapsedTimer sinceKilled;
    sinceKilled.start();
    engine->signal(SIGKILL);
    QVERIFY(engine->waitForExit());
    // The old runner is destroyed before the new engine starts on the same port.
    engine.reset();
    QTest::qWait(downMs);
    engine = startEngine(loggedIn);
    QVERIFY(engine);
    QVERIFY(engine->waitForOutput(QStringLiteral("ZOL_CLIENT_GETSTATE;"), std::chrono::seconds(8)));
    // Seconds since the kill. Subtracting downMs gives the time since the restart. For example,
    // 4.2 s with downMs 3000 gives 1.2 s, which is within the 5 s limit.
    const double seconds = double(sinceKilled.elapsed()) / 1000;
    qInfo("attached again %.1f s after the engine was killed, %.1f s after it started again",
          seconds, seconds - downMs / 1000.0);
    QVERIFY2(seconds - downMs / 1000.0 <= 5, "not attached within 5 s of the engine's start");
    // It found the new engine by looking for it, not by the user's hand.
    QCOMPARE(engine->outputLines().first(), QStringLiteral("zol-engine-sim listening on "
                                                           "127.0.0.1:34522"));
    // Lines starting "<< " show that the new engine received datagrams from the front end.
    QVERIFY(engine->countOutputLines(QStringLiteral("<< ")) > 0);

    // The loss is said once in the pane (and so in the day's log), between the two sessions.
    QTRY_COMPARE_WITH_TIMEOUT(logText().count(QStringLiteral("]Connected to Quorl as alice.")), 2,
                              5000);
    // Exactly one loss message between the two sessions.
    QCOMPARE(logText().count(QStringLiteral("The engine has stopped.")), 1);

    tovrelui.signal(SIGTERM);
    QVERIFY(tovrelui.waitForExit());
    QVERIFY(engine->waitForOutput(QStringLiteral("ZOL_CLIENT_DETACH;")));
}

void TestRealPrograms::secondStartOnlyBringsTheFirstForward_data()
{
    QTest::addColumn<bool>("attached");
    QTest::newRow("first detached: it searches again") << false;
    QTest::newRow("first attached: nothing is sent") << true;
}

void TestRealPrograms::secondStartOnlyBringsTheFirstForward()
{
    QFETCH(bool, attached);

    // A silent engine leaves the first copy detached; the substitute engine attaches it.
    std::unique_ptr<FakeEngine> silent;
    std::unique_ptr<ProgramRunner> engine;
    // Attached rows run the substitute engine. Detached rows run a fake engine on 34522 that the
    // copy reaches but that does not attach it.
    if (attached) {
        engine = startEngine({});
        QVERIFY(engine);
    } else {
        silent = std::make_unique<FakeEngine>(34522);
        QVERIFY(silent->port() == 34522);
    }
    ProgramRunner first = frontEnd();
    QVERIFY(first.start());
    if (attached)
        QVERIFY(engine->waitForOutput(QStringLiteral("ZOL_CLIENT_GETSTATE;")));
    else
        QVERIFY(silent->waitForReceived(1));
    // The count before the second start, taken from engine output lines or fake datagrams
    // depending on the row. It is compared after the second copy exits.
    const int heardBefore =
        attached ? int(engine->outputLines().size()) : int(silent->received().size());

    ProgramRunner second = frontEnd();
    QVERIFY(second.start());
    // The second copy hands over to the first and exits by itself with code 0.
    QVERIFY(second.waitForExit());
    QCOMPARE(second.exitCode(), 0);

    if (attached) {
        // Shows that the first copy sends the engine nothing more: it is attached already.
        QTest::qWait(300);
        // No new engine line within 300 ms means the first copy sent nothing.
        QCOMPARE(engine->outputLines().size(), heardBefore);
    } else {
        // Exactly one more datagram, a DISCOVER, shows that the detached first copy searched again
        // when brought forward.
        QVERIFY(silent->waitForReceived(heardBefore + 1));
        QCOMPARE(silent->received().last(), QByteArray("ZOL_CLIENT_DISCOVER;"));
        QCOMPARE(silent->received().size(), heardBefore + 1);
    }
    // The first copy was only brought forward: it still runs.
    QVERIFY(first.isRunning());
    first.signal(SIGTERM);
    QVERIFY(first.waitForExit());
}

void TestRealPrograms::startsNormallyAfterAKilledInstance()
{
    FakeEngine silent(34522);
    QCOMPARE(silent.port(), quint16(34522));
    {
        ProgramRunner killed = frontEnd();
        QVERIFY(killed.start());
        QVERIFY(silent.waitForReceived(1));
        // SIGKILL gives the program no chance to run exit steps, so what it left in the runtime
        // folder stays behind.
        killed.signal(SIGKILL);
        QVERIFY(killed.waitForExit());
    }
    // Clears the fake's record, so the count for the next copy starts at zero.
    silent.clear();

    ProgramRunner next = frontEnd();
    QVERIFY(next.start());
    QVERIFY(silent.waitForReceived(1));
    QCOMPARE(silent.received(), QByteArrayList{"ZOL_CLIENT_DISCOVER;"});
    QTest::qWait(200); // shows that it stays, rather than handing over to the killed one
    // Still running after a further 100 ms means it did not exit by handing over.
    QVERIFY(!next.waitForExit(std::chrono::milliseconds(100)));

    // And it is the one copy again: a further start hands over to it.
    ProgramRunner another = frontEnd();
    QVERIFY(another.start());
    QVERIFY(another.waitForExit());
    // Two datagrams since the clear: next's own DISCOVER, then a second one once another has
    // brought it forward.
    QVERIFY(silent.waitForReceived(2));
    next.signal(SIGTERM);
    QVERIFY(next.waitForExit());
}

// The test process needs no GUI; only the child programs have one.
QTEST_GUILESS_MAIN(TestRealPrograms)
#include "tst_real_programs.moc"
