// The budgets, message kind by message kind: the datagram that costs its handler the most, sent
// into a flood of its kind, against the kind's ordinary datagram in the same number. Prints the
// time until the window answers again after one more of them (handling and the next turn of the
// event loop, its repaint included), the memory the flood left, and the largest window, each
// against the ordinary case, and how many of the flood's datagrams their handler took to its end
// (the rest were refused as malformed: then the row times the refusal). Each flood runs in a
// process of its own, so that neither inherits the memory the other left. Goals: 10 ms for any one
// datagram; at most 64 MiB for a flood, or a few times the bytes received where the rows are kept;
// no window larger than the screen.

#include "bench_support.h"
#include "bench_window.h"
#include "composition.h"
#include "profiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>

namespace {

using Window = Bench::QuietWindow;
using Datagrams = std::function<QByteArray(int i)>;

struct Case {
    const char *kind;
    const char *worst;
    int flood;
    Datagrams ordinary;
    Datagrams hostile;
    std::function<void(Window &)> setUp = [](Window &) {};
};

struct Figures {
    double answerMs = 0;
    double floodMiB = 0;
    double wireMiB = 0;
    QSize largestWindow;
    int ranToEnd = 0; // datagrams of the flood whose handler ran to its end
};

QSize largestWindow()
{
    QSize largest;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            largest = largest.expandedTo(window->frameGeometry().size());
    }
    return largest;
}

Figures run(const QString &folder, const Case &test, const Datagrams &datagram)
{
    Window window(folder);
    window.receive("ZOL_CLIENT_ATTACH;");
    window.receive("ZOL_CLIENT_USER_DATA;me;");
    test.setUp(window);
    QCoreApplication::processEvents();
    Figures figures;
    window.form().link().dispatcher().setHandlerObserver(
        [&figures](MessageKind, bool ranToEnd) { figures.ranToEnd += ranToEnd ? 1 : 0; });
    const double before = Bench::residentMiB();
    for (int i = 0; i < test.flood; ++i) {
        const QByteArray bytes = datagram(i);
        figures.wireMiB += bytes.size() / 1048576.0;
        window.receive(bytes);
        if (i % 64 == 63)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    figures.floodMiB = Bench::residentMiB() - before;
    window.form().link().dispatcher().setHandlerObserver({});
    // The slowest of a few more, each with the turn of the event loop that follows it.
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        window.receive(datagram(test.flood + i));
        QCoreApplication::processEvents();
        figures.answerMs = std::max(figures.answerMs, timer.nsecsElapsed() / 1e6);
    }
    figures.largestWindow = largestWindow();
    return figures;
}

QByteArray number(int i)
{
    return QByteArray::number(i);
}

QByteArray counters(int i)
{
    // The ten traffic counters wrapped to the 32-bit minimum, every other sample; the other
    // fields as in an ordinary sample.
    const QByteArray v = i % 2 ? QByteArray::number(std::numeric_limits<qint32>::min()) : "0";
    return "ZOL_CLIENT_METRICS;orb;Yes;203.0.113.1;34523;7.2;Linux;Q;eth0;No;" + v + ';' + v + ';' +
           v + ';' + v + ';' + v + ';' + v + ";0;12;" + v + ';' + v + ';' + v + ';' + v + ";ssid;";
}

QByteArray sampleOf(int i)
{
    const QByteArray v = QByteArray::number(1000 + i % 50);
    return "ZOL_CLIENT_METRICS;orb;Yes;203.0.113.1;34523;7.2;Linux;Q;eth0;No;" + v + ';' + v + ';' +
           v + ';' + v + ';' + v + ';' + v + ";0;12;" + v + ';' + v + ';' + v + ';' + v + ";ssid;";
}

QByteArray deepPath(int i)
{
    QByteArray path = "Arena/p" + number(i);
    for (int level = 2; level < 100; ++level)
        path += "/l";
    return path;
}

// Names that differ only in control characters, which collation ignores: under a locale that
// collates (run with LANG=ja_JP.UTF-8) every one ties with every other.
QByteArray collationTwin(int i)
{
    QByteArray name;
    for (int at = 0; at < 12; ++at) {
        name += char('a' + at);
        if (i & (1 << at))
            name += '\x01';
    }
    return name;
}

QByteArray caseVariant(int i)
{
    QByteArray qtag("collectorcollector");
    for (int b = 0; b < qtag.size(); ++b) {
        if (i & (1 << b))
            qtag[b] = char(qtag[b] - 'a' + 'A');
    }
    return qtag;
}

const QByteArray kBreaks(8000, '\n');

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

// One letter under 4,000 combining accents: 8 KB.
const QByteArray kAccents = utf8(u'e' + QString(4000, QChar(0x0301)));
// 20 letters, each under 100 marks above and 100 below.
const QByteArray kMarksAboveAndBelow =
    utf8(QString(u'a' + QString(100, QChar(0x030D)) + QString(100, QChar(0x0316))).repeated(20));
// A line as another user's, behind each kind of line break and a run of blanks.
const QByteArray kForgedLines = utf8(QStringLiteral("hi\r\n[12:00]admin: a\u2028[12:00]admin: b"
                                                    "\u2029[12:00]admin: c\u0085[12:00]admin: d"
                                                    "\v[12:00]admin: e\f[12:00]admin: f") +
                                     QString(400, u' ') + QStringLiteral("[12:00]admin: g"));

QList<Case> cases()
{
    const auto openProfile = [](Window &window) {
        window.form().rooms().profiles().OpenProfile(QStringLiteral("bob"), false);
    };
    const auto crowdedArena = [](Window &window) {
        for (int i = 0; i < 20000; ++i)
            window.receive("ZOL_CLIENT_JOINS_VECTOR;user" + number(i) + ";");
        for (int i = 0; i < 20; ++i)
            window.receive("ZOL_CLIENT_JOINS_CHAT;room;user" + number(i) + ";");
    };
    return {
        {"CHATMODE", "a room change among 20,000 users", 100,
         [](int i) { return "ZOL_CLIENT_CHAT;General Chat;bob;hello " + number(i) + ";"; },
         [](int i) { return "ZOL_CLIENT_CHATMODE;room " + number(i) + ";"; }, crowdedArena},
        {"METRICS", "counters alternating -2^31 / 0", 200, sampleOf, counters},
        {"INVITE", "a message of 8,000 line feeds", 200,
         [](int i) { return "ZOL_CLIENT_INVITE;bob;Arena/PSP;come " + number(i) + ";"; },
         [](int i) { return "ZOL_CLIENT_INVITE;bob;Arena/PSP;" + kBreaks + number(i) + ";"; }},
        {"PM", "a sender of 8,000 line feeds, 500 senders", 500,
         [](int i) { return "ZOL_CLIENT_PM;peer" + number(i) + ";hi;"; },
         [](int i) { return "ZOL_CLIENT_PM;" + kBreaks + number(i) + ";hi;"; }},
        {"PM", "8 KB from one sender", 500,
         [](int i) { return "ZOL_CLIENT_PM;bob;hi " + number(i) + ";"; },
         [](int i) { return "ZOL_CLIENT_PM;bob;" + QByteArray(8000, 'w') + number(i) + ";"; }},
        {"ARENA_PM", "a sender of 8,000 line feeds", 200,
         [](int i) { return "ZOL_CLIENT_ARENA_PM;peer" + number(i % 20) + ";hi;"; },
         [](int i) { return "ZOL_CLIENT_ARENA_PM;" + kBreaks + number(i % 20) + ";hi;"; }},
        {"USER_PROFILE", "a field of 7,000 line feeds, window open", 200,
         [](int i) { return "ZOL_CLIENT_USER_PROFILE;bob;" + number(i) + ";DSL;Tokyo;y;n;y;MHF;"; },
         [](int i) {
             return "ZOL_CLIENT_USER_PROFILE;bob;" + number(i) + ";DSL;" + QByteArray(7000, '\n') +
                    ";y;n;y;MHF;";
         },
         openProfile},
        {"CHAT2", "appending 8 KB to the orbital mesh", 500,
         [](int i) { return "ZOL_CLIENT_CHAT2;Arena;Zol Orbital Mesh;d" + number(i) + ";;0;"; },
         [](int i) {
             return "ZOL_CLIENT_CHAT2;Arena;Zol Orbital Mesh;" + QByteArray(8000, 'd') + number(i) +
                    ";;0;";
         }},
        {"CHAT", "8,000 line feeds", 200,
         [](int i) { return "ZOL_CLIENT_CHAT;General Chat;bob;hello " + number(i) + ";"; },
         [](int i) { return "ZOL_CLIENT_CHAT;General Chat;bob;" + kBreaks + number(i) + ";"; }},
        {"CHAT", "a letter under 4,000 combining accents", 200,
         [](int i) { return "ZOL_CLIENT_CHAT;General Chat;bob;hello " + number(i) + ";"; },
         [](int i) { return "ZOL_CLIENT_CHAT;General Chat;bob;" + kAccents + number(i) + ";"; }},
        {"CHAT", "20 letters under 100 marks above, 100 below", 200,
         [](int i) { return "ZOL_CLIENT_CHAT;General Chat;bob;hello " + number(i) + ";"; },
         [](int i) {
             return "ZOL_CLIENT_CHAT;General Chat;bob;" + kMarksAboveAndBelow + number(i) + ";";
         }},
        {"CHAT", "forged lines behind every line break", 200,
         [](int i) { return "ZOL_CLIENT_CHAT;General Chat;bob;hello " + number(i) + ";"; },
         [](int i) {
             return "ZOL_CLIENT_CHAT;General Chat;bob;" + kForgedLines + number(i) + ";";
         }},
        {"CHAT2", "replacing the orbital mesh: 8,000 line feeds", 300,
         [](int i) { return "ZOL_CLIENT_CHAT2;Arena;Zol Orbital Mesh;d" + number(i) + ";;1;"; },
         [](int i) {
             return "ZOL_CLIENT_CHAT2;Arena;Zol Orbital Mesh;" +
                    QByteArray(4000, 'a').replace("a", "a\n") + number(i) + ";;1;";
         }},
        {"STATUS", "8,000 line feeds", 200,
         [](int i) { return "ZOL_CLIENT_STATUS;status " + number(i) + ";"; },
         [](int i) { return "ZOL_CLIENT_STATUS;" + kBreaks + number(i) + ";"; }},
        {"SUB_VECTOR", "distinct paths of 100 levels", 1000,
         [](int i) { return "ZOL_CLIENT_SUB_VECTOR;Arena/room " + number(i) + ";1;0;x;4;"; },
         [](int i) { return "ZOL_CLIENT_SUB_VECTOR;" + deepPath(i) + ";1;0;x;4;"; }},
        {"SUB_VECTOR", "names that differ in ignored characters", 4000,
         [](int i) { return "ZOL_CLIENT_SUB_VECTOR;Arena/room " + number(i) + ";1;0;x;4;"; },
         [](int i) { return "ZOL_CLIENT_SUB_VECTOR;Arena/" + collationTwin(i) + ";1;0;x;4;"; }},
        {"REMOTE_ARENA_DEVICE", "QTags differing in letter case only", 25000,
         [](int i) { return "ZOL_CLIENT_REMOTE_ARENA_DEVICE;user" + number(i) + ";00:1a;"; },
         [](int i) { return "ZOL_CLIENT_REMOTE_ARENA_DEVICE;" + caseVariant(i) + ";00:1a;"; }},
        {"CONTACT_PING", "0x1A and 8,100 lead bytes", 1000,
         [](int i) { return "ZOL_CLIENT_CONTACT_PING;bob" + number(i % 50) + ";Arena/PSP;40;0;"; },
         [](int) {
             return "ZOL_CLIENT_CONTACT_PING;\x1a" + QByteArray(8100, '\x81') + ";A;40;0;";
         }},
    };
}

// One flood, in the process the main run started for it: prints its figures on one line.
int runOne(const QString &folder, const Case &test, bool hostile)
{
    const Figures figures = run(folder, test, hostile ? test.hostile : test.ordinary);
    std::printf("figures %.6f %.6f %.6f %d %d %d\n", figures.answerMs, figures.floodMiB,
                figures.wireMiB, figures.largestWindow.width(), figures.largestWindow.height(),
                figures.ranToEnd);
    return 0;
}

// Runs the flood in a fresh process; nothing where it failed, which it has said.
std::optional<Figures> runFresh(int index, bool hostile)
{
    const std::optional<QByteArray> output = Bench::runInFreshProcess(
        {QStringLiteral("--case"), QString::number(index),
         hostile ? QStringLiteral("hostile") : QStringLiteral("ordinary")});
    if (!output)
        return std::nullopt;
    const qsizetype at = output->lastIndexOf("figures ");
    const QList<QByteArray> values =
        at < 0 ? QList<QByteArray>{} : output->mid(at).trimmed().split(' ');
    if (values.size() != 7) {
        std::printf("case %d: FAILED: no figures printed\n", index);
        return std::nullopt;
    }
    Figures figures;
    figures.answerMs = values[1].toDouble();
    figures.floodMiB = values[2].toDouble();
    figures.wireMiB = values[3].toDouble();
    figures.largestWindow = QSize(values[4].toInt(), values[5].toInt());
    figures.ranToEnd = values[6].toInt();
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QList<Case> all = cases();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == u"--case") {
        const int index = arguments[2].toInt();
        if (index < 0 || index >= all.size())
            return 2;
        return runOne(folder.path(), all[index], arguments[3] == u"hostile");
    }
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    std::printf("%-19s %-42s %9s %8s %16s %8s %-14s %s\n", "kind", "worst case", "answer",
                "x ordin.", "flood MiB (wire)", "x ordin.", "largest window", "ran to end");
    // Only the kinds named on the command line, where some are.
    const QStringList kinds = arguments.mid(1);
    int failed = 0;
    for (int index = 0; index < all.size(); ++index) {
        const Case &test = all[index];
        if (!kinds.isEmpty() && !kinds.contains(QString::fromLatin1(test.kind)))
            continue;
        const std::optional<Figures> ordinary = runFresh(index, false);
        const std::optional<Figures> worst = ordinary ? runFresh(index, true) : std::nullopt;
        if (!ordinary || !worst) {
            std::printf("%-19s %-42s FAILED: no figures (above)\n", test.kind, test.worst);
            ++failed;
            continue;
        }
        const bool fits = worst->largestWindow.width() <= screen.width() &&
                          worst->largestWindow.height() <= screen.height();
        const QByteArray size = QByteArray::number(worst->largestWindow.width()) + " x " +
                                QByteArray::number(worst->largestWindow.height()) +
                                (fits ? "" : " (past the screen)");
        const bool refused = worst->ranToEnd < test.flood;
        std::printf("%-19s %-42s %6.2f ms %7.2fx %7.1f (%6.1f) %7.2fx %-14s %d of %d%s\n",
                    test.kind, test.worst, worst->answerMs,
                    worst->answerMs / std::max(ordinary->answerMs, 0.01), worst->floodMiB,
                    worst->wireMiB, worst->floodMiB / std::max(ordinary->floodMiB, 1.0),
                    size.constData(), worst->ranToEnd, test.flood,
                    refused ? " (refused: the row times the refusal)" : "");
    }
    return failed == 0 ? 0 : 1;
}
