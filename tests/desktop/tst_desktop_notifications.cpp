/*
 * Drives DesktopNotifications against a fake org.freedesktop.Notifications server on a private
 * D-Bus session bus. Each Desktop fixture starts its own dbus-daemon, opens a "server" and a
 * "client" connection to it, and exports FakeNotifications on the server side. On the client side
 * it builds the chain DBusNotificationServer, then AnswerRecorder, then DesktopNotifications.
 * Notices travel over the bus to the fake, which records every Notify call. The answers come back
 * through AnswerRecorder, whose list lets a test wait until a notice was answered or refused. The
 * tests then compare the recorded summaries, bodies, escaping, hints, coalescing and wording.
 */
#include "desktop_notifications.h"
#include "notification_server.h"
#include "program_language.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>

namespace {

// A private session bus of the test's own. It starts no services: a notification server installed
// on the machine must not stand in for a missing one.
class PrivateBus {
public:
    // Writes a session bus config that listens on a unix socket in the temp directory and allows
    // every send, eavesdrop and name ownership. It then starts dbus-daemon in the foreground.
    // --print-address=1 makes the daemon write its address to stdout, and the first line read is
    // that address. If starting or printing takes longer than 5 s, m_address stays empty and
    // initTestCase fails.
    PrivateBus()
    {
        if (m_config.open()) {
            m_config.write("<!DOCTYPE busconfig PUBLIC"
                           " \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
                           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                           "<busconfig><type>session</type><listen>unix:tmpdir=" +
                           QDir::tempPath().toUtf8() +
                           "</listen><policy context=\"default\">"
                           "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                           "<allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                           "</policy></busconfig>\n");
            m_config.close();
        }
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + m_config.fileName(),
                        QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (m_daemon.waitForStarted(5000) && m_daemon.waitForReadyRead(5000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    // Kills the daemon so each Desktop leaves no bus process behind, and waits up to 2 s for it to
    // exit.
    ~PrivateBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished(2000);
    }
    QString address() const { return m_address; }
    // The name is the key in Qt's connection registry; Desktop's destructor passes the same names
    // to disconnectFromBus.
    QDBusConnection connect(const QString &name) const
    {
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QTemporaryFile m_config;
    QProcess m_daemon;
    QString m_address;
};

// One recorded Notify call, its arguments in D-Bus order without the final int, which the fake
// ignores.
struct Call {
    QString app;
    uint replaces;
    QString icon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
};

// org.freedesktop.Notifications as a desktop serves it, recording every call.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QList<Call> calls;
    QStringList capabilities{QStringLiteral("body"), QStringLiteral("actions")};
    uint nextId = 1;

public slots:
    // Records the call and returns an id: a replacement keeps the id it replaces, and a new notice
    // takes the next counter value from 1. So the first new notice gets id 1, which
    // bringsTheWindowOnAClick relies on.
    Q_SCRIPTABLE uint Notify(const QString &app, uint replaces, const QString &icon,
                             const QString &summary, const QString &body,
                             const QStringList &actions, const QVariantMap &hints, int)
    {
        calls.append({app, replaces, icon, summary, body, actions, hints});
        return replaces != 0 ? replaces : nextId++;
    }
    // Tests set capabilities before the service name is claimed, to choose whether the client sees
    // body-markup.
    Q_SCRIPTABLE QStringList GetCapabilities() { return capabilities; }
};

// The server as the room sees it, recording each answer it gets: the id, or 0 for a refusal.
class AnswerRecorder final : public NotificationServer {
public:
    // Re-emits the wrapped server's activated signal as its own, so clicks still reach
    // DesktopNotifications through this extra layer.
    explicit AnswerRecorder(NotificationServer &server)
        : m_server(server)
    {
        connect(&server, &NotificationServer::activated, this, &NotificationServer::activated);
    }
    // Wraps the callback so each answer is appended to answers before the original callback runs;
    // with an empty callback the answer is still recorded.
    void notify(uint replacesId, const DesktopNotice &notice,
                std::function<void(uint id)> shown) override
    {
        m_server.notify(replacesId, notice, [this, shown = std::move(shown)](uint id) {
            answers.append(id);
            if (shown)
                shown(id);
        });
    }

    QList<uint> answers;

private:
    NotificationServer &m_server;
};

struct Desktop {
    // Exports the fake object before claiming the service name, so a client that sees the name
    // appear can call it at once. With withServer false the name stays unclaimed and notices are
    // refused. The three client objects are built in order, each taking a reference to the one
    // before it.
    explicit Desktop(bool withServer = true, QStringList capabilities = {})
    {
        if (!capabilities.isEmpty())
            fake.capabilities = capabilities;
        serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &fake,
                                 QDBusConnection::ExportScriptableSlots);
        if (withServer)
            startServer();
        server = std::make_unique<DBusNotificationServer>(clientBus);
        answered = std::make_unique<AnswerRecorder>(*server);
        notifications = std::make_unique<DesktopNotifications>(*answered);
    }
    // Drops both named connections from Qt's registry so the next Desktop can open connections
    // under the same names.
    ~Desktop()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("server"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    }
    void startServer()
    {
        serverBus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    void stopServer()
    {
        serverBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    }
    // Sends a signal on the server connection with a uint id and one string, the shape
    // ActionInvoked and ActivationToken carry.
    void emitSignal(const char *name, uint id, const QString &text)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QString::fromLatin1(name));
        signal << id << text;
        serverBus.send(signal);
    }
    // Counts calls that replaced nothing, that is, separate notifications as opposed to updates in
    // place.
    int newNotifications() const
    {
        return int(std::count_if(fake.calls.cbegin(), fake.calls.cend(),
                                 [](const Call &call) { return call.replaces == 0; }));
    }

    // Member order matters. The bus must exist before both connections are made from it, and
    // members are destroyed in reverse, so the client objects go before the daemon is killed.
    PrivateBus bus;
    QDBusConnection serverBus = bus.connect(QStringLiteral("server"));
    QDBusConnection clientBus = bus.connect(QStringLiteral("client"));
    FakeNotifications fake;
    std::unique_ptr<DBusNotificationServer> server;
    std::unique_ptr<AnswerRecorder> answered;
    std::unique_ptr<DesktopNotifications> notifications;
};

} // namespace

class TestDesktopNotifications : public QObject {
    Q_OBJECT

    // The texts these tests read are the English ones, unless a test says otherwise.
    const QLocale m_english{QLocale::English, QLocale::UnitedStates};
    // Tests that change the language replace this, and cleanup puts English back after each test.
    std::optional<ProgramLanguage> m_language{std::in_place, m_english};

private slots:
    // Fails once at the start if dbus-daemon cannot be started or gives no unix address, instead
    // of letting each test time out.
    void initTestCase() { QVERIFY(PrivateBus().address().startsWith(QStringLiteral("unix:"))); }
    void cleanup() { m_language.emplace(m_english); }
    void tellsOfAPrivateMessage_data();
    void tellsOfAPrivateMessage();
    void tellsOnlyWhileItsWindowIsNotInFront();
    void replacesAPeersNotification();
    void countsABurstFromManyPeers();
    void countsInPlainWords_data();
    void countsInPlainWords();
    void escapesForTheServerOfTheMoment_data();
    void escapesForTheServerOfTheMoment();
    void summaryIsNeverMarkup();
    void bringsTheWindowOnAClick();
    void speaksTheInterfacesLanguage_data();
    void speaksTheInterfacesLanguage();
    void changesNothingWithoutAServer();
    void carriesItsOwnPictureWhereNoIconIsInstalled();
};

void TestDesktopNotifications::tellsOfAPrivateMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("markup");
    QTest::addColumn<QString>("body");

    QTest::newRow("plain text") << "a <b> & c" << false << "a <b> & c";
    QTest::newRow("escaped where the server reads markup")
        << "a <b> & c" << true << "a &lt;b&gt; &amp; c";
    // 1000 characters become the first 300 plus one ellipsis character.
    QTest::newRow("a long text shortened")
        << QString(1000, u'x') << false << QString(300, u'x') + QChar(0x2026);
}

void TestDesktopNotifications::tellsOfAPrivateMessage()
{
    QFETCH(QString, text);
    QFETCH(bool, markup);
    QFETCH(QString, body);

    // The capabilities decide whether the fake advertises body-markup, which decides whether the
    // body must be escaped.
    Desktop desktop(true, markup
                              ? QStringList{QStringLiteral("body"), QStringLiteral("body-markup")}
                              : QStringList{QStringLiteral("body")});
    desktop.notifications->messageArrived(QStringLiteral("bob"), text, nullptr, {});
    // Waits for the answer, not the call, because the answer comes back only after the call has
    // reached the fake and been recorded.
    QTRY_COMPARE(desktop.answered->answers.size(), 1);
    QCOMPARE(desktop.fake.calls.size(), 1);
    const Call call = desktop.fake.calls.first();
    QCOMPARE(call.app, QStringLiteral("TovrelUI"));
    QCOMPARE(call.icon, QStringLiteral("org.tovrelui.TovrelUI"));
    QCOMPARE(call.summary, QStringLiteral("Private message from bob"));
    QCOMPARE(call.body, body);
    QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(),
             QStringLiteral("org.tovrelui.TovrelUI"));
    QCOMPARE(call.hints.value(QStringLiteral("category")).toString(),
             QStringLiteral("im.received"));
    QVERIFY(call.actions.contains(QStringLiteral("default")));
}

void TestDesktopNotifications::tellsOnlyWhileItsWindowIsNotInFront()
{
    Desktop desktop;
    QWidget conversation;
    conversation.show();
    QApplication::setActiveWindow(&conversation);
    QVERIFY(QTest::qWaitForWindowActive(&conversation));
    // Bob's message names the active window as its conversation, so no notice is expected for it;
    // amy's passes no window and is shown.
    desktop.notifications->messageArrived(QStringLiteral("bob"), QStringLiteral("hi"),
                                          &conversation, {});
    desktop.notifications->contactCameOnline(QStringLiteral("amy"), nullptr, {});
    // The calls reach the server in order: once amy's is answered, bob's would have been too.
    QTRY_VERIFY(!desktop.answered->answers.isEmpty());
    QCOMPARE(desktop.fake.calls.size(), 1);
    QCOMPARE(desktop.fake.calls.first().summary, QStringLiteral("amy is online"));
    QCOMPARE(desktop.fake.calls.first().hints.value(QStringLiteral("category")).toString(),
             QStringLiteral("presence.online"));
}

void TestDesktopNotifications::replacesAPeersNotification()
{
    Desktop desktop;
    // 200 messages from one peer. The first creates a notification and later ones replace it. No
    // more than five calls may reach the server, so texts that arrive while a call is pending must
    // be folded into the newest one.
    for (int i = 0; i < 200; ++i)
        desktop.notifications->messageArrived(QStringLiteral("bob"),
                                              QStringLiteral("line %1").arg(i), nullptr, {});
    // The newest text is what the notification shows at the end; nothing waits after it.
    QTRY_VERIFY(!desktop.fake.calls.isEmpty() &&
                desktop.fake.calls.last().body == QStringLiteral("line 199"));
    QCOMPARE(desktop.newNotifications(), 1);
    QVERIFY2(desktop.fake.calls.size() <= 5,
             qPrintable(QString::number(desktop.fake.calls.size())));
}

void TestDesktopNotifications::countsABurstFromManyPeers()
{
    Desktop desktop;
    // With 500 peers, three get their own notice and the fourth notice counts the rest: 500 - 3 =
    // 497 messages from 497 people. That gives newNotifications() 4.
    for (int i = 0; i < 500; ++i)
        desktop.notifications->messageArrived(QStringLiteral("peer%1").arg(i), QStringLiteral("hi"),
                                              nullptr, {});
    // Three shown, and at the end of the second one that counts the rest.
    QTRY_VERIFY(!desktop.fake.calls.isEmpty() &&
                desktop.fake.calls.last().summary ==
                    QStringLiteral("497 new messages from 497 people"));
    QCOMPARE(desktop.newNotifications(), 4);
}

void TestDesktopNotifications::countsInPlainWords_data()
{
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("people");
    QTest::addColumn<QString>("summary");

    QTest::newRow("one") << 1 << 1 << QStringLiteral("1 new message from 1 person");
    QTest::newRow("one person's") << 3 << 1 << QStringLiteral("3 new messages from 1 person");
    QTest::newRow("many") << 12 << 5 << QStringLiteral("12 new messages from 5 people");
}

void TestDesktopNotifications::countsInPlainWords()
{
    QFETCH(int, messages);
    QFETCH(int, people);
    QFETCH(QString, summary);

    // countedSummary is static and needs no bus; the rows check singular and plural for both
    // messages and people.
    QCOMPARE(DesktopNotifications::countedSummary(messages, people), summary);
}

void TestDesktopNotifications::escapesForTheServerOfTheMoment_data()
{
    QTest::addColumn<bool>("serverAtStart");
    QTest::addColumn<QStringList>("capabilitiesAtStart");
    QTest::addColumn<QStringList>("capabilitiesLater");
    QTest::addColumn<QString>("body");

    const QStringList plain{QStringLiteral("body")};
    const QStringList markup{QStringLiteral("body"), QStringLiteral("body-markup")};
    const QString escaped =
        QStringLiteral("&lt;a href=&quot;http://x&quot;&gt;click&lt;/a&gt; &amp;");
    const QString raw = QStringLiteral("<a href=\"http://x\">click</a> &");
    QTest::newRow("a server with markup that starts after the program")
        << false << QStringList() << markup << escaped;
    QTest::newRow("a server without markup that starts after the program")
        << false << QStringList() << plain << raw;
    QTest::newRow("a plain server replaced by one with markup")
        << true << plain << markup << escaped;
    QTest::newRow("a server with markup replaced by a plain one") << true << markup << plain << raw;
}

void TestDesktopNotifications::escapesForTheServerOfTheMoment()
{
    QFETCH(bool, serverAtStart);
    QFETCH(QStringList, capabilitiesAtStart);
    QFETCH(QStringList, capabilitiesLater);
    QFETCH(QString, body);

    // When serverAtStart is false the name is unclaimed at first, so the first notice is refused
    // and the later server is the first one asked for capabilities.
    Desktop desktop(serverAtStart, capabilitiesAtStart);
    // A first notice is answered (or refused) once the first server, or its absence, is known.
    desktop.notifications->messageArrived(QStringLiteral("amy"), QStringLiteral("hi"), nullptr, {});
    QTRY_COMPARE(desktop.answered->answers.size(), 1);
    if (serverAtStart) {
        // The fixed wait gives the client time to learn the name has gone, so it must ask the next
        // owner for its capabilities again.
        desktop.stopServer();
        // The client hears of the server's going on the bus; nothing it shows marks the moment.
        QTest::qWait(50);
    }
    desktop.fake.capabilities = capabilitiesLater;
    desktop.startServer();
    // The notification may follow the server's start at once, before its signal arrives.
    desktop.notifications->messageArrived(
        QStringLiteral("bob"), QStringLiteral("<a href=\"http://x\">click</a> &"), nullptr, {});
    // Waits for bob's call in particular, because the earlier notice to amy may also have been
    // recorded.
    QTRY_VERIFY(!desktop.fake.calls.isEmpty() &&
                desktop.fake.calls.last().summary.contains(QStringLiteral("bob")));
    QCOMPARE(desktop.fake.calls.last().body, body);
}

void TestDesktopNotifications::summaryIsNeverMarkup()
{
    // Even with body-markup advertised, '<', '>' and '&' in a name become fullwidth U+FF1C, U+FF1E
    // and U+FF06 in the summary instead of entities. So "&amp;" in a name shows as the characters
    // typed.
    Desktop desktop(true, {QStringLiteral("body"), QStringLiteral("body-markup")});
    desktop.notifications->messageArrived(QStringLiteral("<b>bob</b>&amp;"), QStringLiteral("hi"),
                                          nullptr, {});
    desktop.notifications->contactCameOnline(QStringLiteral("<i>amy"), nullptr, {});
    QTRY_COMPARE(desktop.fake.calls.size(), 2);
    QCOMPARE(desktop.fake.calls[0].summary,
             QStringLiteral("Private message from \uFF1Cb\uFF1Ebob\uFF1C/b\uFF1E\uFF06amp;"));
    QCOMPARE(desktop.fake.calls[1].summary, QStringLiteral("\uFF1Ci\uFF1Eamy is online"));
}

void TestDesktopNotifications::bringsTheWindowOnAClick()
{
    Desktop desktop;
    QStringList opened;
    desktop.notifications->messageArrived(
        QStringLiteral("bob"), QStringLiteral("hi"), nullptr,
        [&](const QString &token) { opened.append(QStringLiteral("bob ") + token); });
    QTRY_COMPARE(desktop.answered->answers, QList<uint>{1});
    // The token is sent before the action, so the click callback receives it along with the peer.
    desktop.emitSignal("ActivationToken", 1, QStringLiteral("token-1"));
    desktop.emitSignal("ActionInvoked", 1, QStringLiteral("default"));
    QTRY_COMPARE(opened, QStringList{QStringLiteral("bob token-1")});
    // Another notification's click opens nothing here. The signals arrive in order, so once the
    // second click on bob's is seen, the other one was seen before it.
    desktop.emitSignal("ActionInvoked", 77, QStringLiteral("default"));
    desktop.emitSignal("ActionInvoked", 1, QStringLiteral("default"));
    QTRY_COMPARE(opened, (QStringList{QStringLiteral("bob token-1"), QStringLiteral("bob ")}));
}

void TestDesktopNotifications::speaksTheInterfacesLanguage_data()
{
    QTest::addColumn<QLocale>("language");
    QTest::addColumn<QStringList>("summaries");
    QTest::addColumn<QStringList>("actions");

    QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan)
                              << QStringList{"bob さんからのプライベートメッセージ",
                                             "kenji さんから招待状が届きました",
                                             "amy さんがオンラインになりました"}
                              << QStringList{"default", "開く"};
    QTest::newRow("English") << m_english
                             << QStringList{"Private message from bob", "kenji invites you",
                                            "amy is online"}
                             << QStringList{"default", "Open"};
}

void TestDesktopNotifications::speaksTheInterfacesLanguage()
{
    QFETCH(QLocale, language);
    QFETCH(QStringList, summaries);
    QFETCH(QStringList, actions);

    // Replaced before the Desktop is built, so the notifications object is created with this
    // language.
    m_language.emplace(language);
    Desktop desktop;
    desktop.notifications->messageArrived(QStringLiteral("bob"), QStringLiteral("hi"), nullptr, {});
    desktop.notifications->invitationArrived(QStringLiteral("kenji"), QStringLiteral("Arena/PSP"),
                                             QString(), nullptr, {});
    desktop.notifications->contactCameOnline(QStringLiteral("amy"), nullptr, {});
    QTRY_COMPARE(desktop.answered->answers.size(), 3);
    QStringList shown;
    for (const Call &call : std::as_const(desktop.fake.calls)) {
        shown << call.summary;
        // Each call's actions are the "default" key followed by its localised label.
        QCOMPARE(call.actions, actions);
    }
    QCOMPARE(shown, summaries);
}

void TestDesktopNotifications::changesNothingWithoutAServer()
{
    // With no server claiming the name, every notice is answered with 0 and nothing reaches the
    // fake.
    Desktop desktop(false);
    for (int i = 0; i < 200; ++i)
        desktop.notifications->messageArrived(QStringLiteral("peer%1").arg(i % 7),
                                              QStringLiteral("hi"), nullptr, {});
    desktop.notifications->contactCameOnline(QStringLiteral("amy"), nullptr, {});
    // Three peers' notifications and, at the end of the second, the one that counts the rest:
    // each refused, none waiting.
    QTRY_COMPARE(desktop.answered->answers, (QList<uint>{0, 0, 0, 0}));
    QCOMPARE(desktop.fake.calls.size(), 0);

    // A server that comes later is told of the next message as of a new one.
    desktop.startServer();
    // The earlier refusal left no id to replace, so this message must arrive as a new notice with
    // replaces 0.
    desktop.notifications->messageArrived(QStringLiteral("peer0"), QStringLiteral("again"), nullptr,
                                          {});
    QTRY_COMPARE(desktop.answered->answers.size(), 5);
    QCOMPARE(desktop.fake.calls.size(), 1);
    QCOMPARE(desktop.fake.calls.first().replaces, 0u);
    QCOMPARE(desktop.fake.calls.first().summary, QStringLiteral("Private message from peer0"));
    QCOMPARE(desktop.fake.calls.first().body, QStringLiteral("again"));
}

void TestDesktopNotifications::carriesItsOwnPictureWhereNoIconIsInstalled()
{
    // The image-data hint is checked for the case where the theme has no icon under this name, so
    // the test is skipped where one exists.
    if (QIcon::hasThemeIcon(QStringLiteral("org.tovrelui.TovrelUI")))
        QSKIP("the program's icon is installed on this machine");
    QPixmap own(48, 48);
    own.fill(QColor(200, 20, 40));
    // The window icon is set only for this notice and reset right after the call is recorded, so
    // other tests do not see it.
    QGuiApplication::setWindowIcon(QIcon(own));
    Desktop desktop;
    desktop.notifications->messageArrived(QStringLiteral("bob"), QStringLiteral("hi"), nullptr, {});
    QTRY_COMPARE(desktop.fake.calls.size(), 1);
    QGuiApplication::setWindowIcon(QIcon());

    const QVariant hint = desktop.fake.calls.first().hints.value(QStringLiteral("image-data"));
    QVERIFY(hint.canConvert<QDBusArgument>());
    const auto argument = hint.value<QDBusArgument>();
    // (iiibiiay) is width, height, bytes per row, has alpha, bits per sample, channels and the
    // pixel bytes.
    QCOMPARE(argument.currentSignature(), QStringLiteral("(iiibiiay)"));
    int width = 0, height = 0, rowBytes = 0, bitsPerSample = 0, channels = 0;
    bool alpha = false;
    QByteArray bytes;
    argument.beginStructure();
    argument >> width >> height >> rowBytes >> alpha >> bitsPerSample >> channels >> bytes;
    argument.endStructure();
    QCOMPARE(QSize(width, height), QSize(48, 48));
    // 48 pixels × 4 bytes = 192 bytes a row with no padding, and 48 × 48 × 4 = 9216 bytes in all.
    QCOMPARE(rowBytes, 48 * 4);
    QVERIFY(alpha);
    QCOMPARE(bitsPerSample, 8);
    QCOMPARE(channels, 4);
    QCOMPARE(bytes.size(), 48 * 48 * 4);
    QCOMPARE(bytes.left(4), QByteArray("\xc8\x14\x28\xff", 4));
}

QTEST_MAIN(TestDesktopNotifications)
#include "tst_desktop_notifications.moc"
