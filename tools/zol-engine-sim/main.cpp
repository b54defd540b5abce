/*
 * Reads the command line into SimEngine options, starts the simulated engine on a loopback UDP
 * port and runs the Qt event loop until SIGINT or SIGTERM arrives. If the engine cannot listen,
 * the program reports this on stderr and exits with 1 before any signal watcher exists. Otherwise
 * it prints the listening line and flushes stdout, so a process reading its output sees the line
 * at once.
 */
#include "sim_engine.h"
#include "unix_signals.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zol-engine-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A substitute Zol engine that plays a small Quorl world for TovrelUI."));
    parser.addHelpOption();
    // The value is read with toUInt and cut to 16 bits, so a non-numeric value becomes 0 and 70000
    // becomes 4464.
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("UDP port on 127.0.0.1 (default 34522)."),
                                  QStringLiteral("port"), QStringLiteral("34522"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Print every datagram received and sent."));
    const QCommandLineOption calm(QStringLiteral("calm"),
                                  QStringLiteral("No spontaneous activity of the world."));
    const QCommandLineOption busy(
        QStringLiteral("busy"),
        QStringLiteral("A busy world: private messages, invitations and contacts coming online "
                       "every minute or so, rather than every few minutes."));
    const QCommandLineOption loggedIn(QStringLiteral("logged-in"),
                                      QStringLiteral("Start with this account logged in."),
                                      QStringLiteral("qtag"));
    // The engine adds the big arena only for a count above 0, so the default of 0 or a negative or
    // non-numeric value adds none.
    const QCommandLineOption bigArena(
        QStringLiteral("big-arena"),
        QStringLiteral("Add \"Arena/Big Arena\" with this many users."), QStringLiteral("users"),
        QStringLiteral("0"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the world."),
                                  QStringLiteral("seed"), QStringLiteral("1"));
    // A value of 0 asks for any free port, as the help text says.
    const QCommandLineOption httpPort(QStringLiteral("http-port"),
                                      QStringLiteral("Serve the avatars on this TCP port (default: "
                                                     "any free one)."),
                                      QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption slowAvatars(QStringLiteral("slow-avatars"),
                                         QStringLiteral("Send avatars one byte at a time."));
    const QCommandLineOption wrongType(QStringLiteral("wrong-content-type"),
                                       QStringLiteral("Send avatars as text/html."));
    parser.addOptions(
        {port, verbose, calm, busy, loggedIn, bigArena, seed, httpPort, slowAvatars, wrongType});
    // process() handles --help itself and ends the program on an unknown option, so the reads
    // below see only accepted options.
    parser.process(application);

    SimEngine::Options options;
    options.port = quint16(parser.value(port).toUInt());
    options.verbose = parser.isSet(verbose);
    options.calm = parser.isSet(calm);
    options.busy = parser.isSet(busy);
    options.loggedInAs = parser.value(loggedIn);
    options.bigArenaUsers = parser.value(bigArena).toInt();
    options.seed = parser.value(seed).toUInt();
    options.avatars.port = quint16(parser.value(httpPort).toUInt());
    options.avatars.slow = parser.isSet(slowAvatars);
    options.avatars.wrongContentType = parser.isSet(wrongType);

    SimEngine engine(options);
    // Nothing else has started yet, so returning here needs no clean-up beyond the local objects.
    if (!engine.isListening()) {
        std::fprintf(stderr, "zol-engine-sim: cannot listen on 127.0.0.1:%u\n", options.port);
        return 1;
    }
    // The watcher turns SIGINT and SIGTERM into a quit of the event loop, so exec() returns and
    // the engine is destroyed normally instead of the process being killed mid-send.
    UnixSignalWatcher signalWatcher({SIGINT, SIGTERM});
    QObject::connect(&signalWatcher, &UnixSignalWatcher::received, &application,
                     &QCoreApplication::quit);
    std::printf("zol-engine-sim listening on 127.0.0.1:%u\n", options.port);
    // Flushed because stdout is block-buffered when piped, and a waiting launcher would otherwise
    // not see the line.
    std::fflush(stdout);
    return QCoreApplication::exec();
}
