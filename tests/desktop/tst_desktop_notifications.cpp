#include "desktop_notifications.h"
#include "notification_server.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QIcon>
#include <QPixmap>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// A private session bus of the test's own.
class PrivateBus {
public:
    PrivateBus()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
        if (m_daemon.waitForStarted(5000) && m_daemon.waitForReadyRead(5000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished(2000);
    }
    QString address() const { return m_address; }
    QDBusConnection connect(const QString &name) const
    {
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    QString m_address;
};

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
    Q_SCRIPTABLE uint Notify(const QString &app, uint replaces, const QString &icon,
                             const QString &summary, const QString &body,
                             const QStringList &actions, const QVariantMap &hints, int)
    {
        calls.append({app, replaces, icon, summary, body, actions, hints});
        return replaces != 0 ? replaces : nextId++;
    }
    Q_SCRIPTABLE QStringList GetCapabilities() { return capabilities; }
};

struct Desktop {
    explicit Desktop(bool withServer = true, QStringList capabilities = {})
    {
        if (!capabilities.isEmpty())
            fake.capabilities = capabilities;
        if (withServer) {
            serverBus.registerService(QStringLiteral("org.freedesktop.Notifications"));
            serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &fake,
                                     QDBusConnection::ExportScriptableSlots);
        }
        server = std::make_unique<DBusNotificationServer>(clientBus);
        notifications = std::make_unique<DesktopNotifications>(*server);
        // The server's capabilities come in first.
        QTest::qWait(100);
    }
    ~Desktop()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("server"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    }
    void settle(int ms = 200) { QTest::qWait(ms); }
    void emitSignal(const char *name, uint id, const QString &text)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QString::fromLatin1(name));
        signal << id << text;
        serverBus.send(signal);
    }
    int newNotifications() const
    {
        return int(std::count_if(fake.calls.cbegin(), fake.calls.cend(),
                                 [](const Call &call) { return call.replaces == 0; }));
    }

    PrivateBus bus;
    QDBusConnection serverBus = bus.connect(QStringLiteral("server"));
    QDBusConnection clientBus = bus.connect(QStringLiteral("client"));
    FakeNotifications fake;
    std::unique_ptr<DBusNotificationServer> server;
    std::unique_ptr<DesktopNotifications> notifications;
};

} // namespace

class TestDesktopNotifications : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(PrivateBus().address().startsWith(QStringLiteral("unix:"))); }
    void tellsOfAPrivateMessage_data();
    void tellsOfAPrivateMessage();
    void tellsOnlyWhileItsWindowIsNotInFront();
    void replacesAPeersNotification();
    void countsABurstFromManyPeers();
    void countsInPlainWords_data();
    void countsInPlainWords();
    void bringsTheWindowOnAClick();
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
    QTest::newRow("a long text shortened")
        << QString(1000, u'x') << false
        << QString(DesktopNotifications::kMostBodyCharacters, u'x') + QChar(0x2026);
}

void TestDesktopNotifications::tellsOfAPrivateMessage()
{
    QFETCH(QString, text);
    QFETCH(bool, markup);
    QFETCH(QString, body);

    Desktop desktop(true, markup
                              ? QStringList{QStringLiteral("body"), QStringLiteral("body-markup")}
                              : QStringList{QStringLiteral("body")});
    desktop.notifications->messageArrived(QStringLiteral("bob"), text, nullptr, {});
    desktop.settle();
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
    desktop.notifications->messageArrived(QStringLiteral("bob"), QStringLiteral("hi"),
                                          &conversation, {});
    desktop.notifications->contactCameOnline(QStringLiteral("amy"), nullptr, {});
    desktop.settle();
    QCOMPARE(desktop.fake.calls.size(), 1);
    QCOMPARE(desktop.fake.calls.first().summary, QStringLiteral("amy is online"));
    QCOMPARE(desktop.fake.calls.first().hints.value(QStringLiteral("category")).toString(),
             QStringLiteral("presence.online"));
}

void TestDesktopNotifications::replacesAPeersNotification()
{
    Desktop desktop;
    for (int i = 0; i < 200; ++i)
        desktop.notifications->messageArrived(QStringLiteral("bob"),
                                              QStringLiteral("line %1").arg(i), nullptr, {});
    desktop.settle(500);
    QCOMPARE(desktop.newNotifications(), 1);
    QVERIFY2(desktop.fake.calls.size() <= 5,
             qPrintable(QString::number(desktop.fake.calls.size())));
    // The newest text is what the notification shows at the end.
    QCOMPARE(desktop.fake.calls.last().body, QStringLiteral("line 199"));
}

void TestDesktopNotifications::countsABurstFromManyPeers()
{
    Desktop desktop;
    for (int i = 0; i < 500; ++i)
        desktop.notifications->messageArrived(QStringLiteral("peer%1").arg(i), QStringLiteral("hi"),
                                              nullptr, {});
    desktop.settle(1500);
    QCOMPARE(desktop.newNotifications(), DesktopNotifications::kMostPerSecond + 1);
    QCOMPARE(desktop.fake.calls.last().summary, QStringLiteral("497 new messages from 497 people"));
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

    QCOMPARE(DesktopNotifications::countedSummary(messages, people), summary);
}

void TestDesktopNotifications::bringsTheWindowOnAClick()
{
    Desktop desktop;
    QStringList opened;
    desktop.notifications->messageArrived(
        QStringLiteral("bob"), QStringLiteral("hi"), nullptr,
        [&](const QString &token) { opened.append(QStringLiteral("bob ") + token); });
    desktop.settle();
    desktop.emitSignal("ActivationToken", 1, QStringLiteral("token-1"));
    desktop.emitSignal("ActionInvoked", 1, QStringLiteral("default"));
    QTRY_COMPARE(opened, QStringList{QStringLiteral("bob token-1")});
    // Another notification's click opens nothing here.
    desktop.emitSignal("ActionInvoked", 77, QStringLiteral("default"));
    desktop.settle();
    QCOMPARE(opened.size(), 1);
}

void TestDesktopNotifications::changesNothingWithoutAServer()
{
    Desktop desktop(false);
    for (int i = 0; i < 200; ++i)
        desktop.notifications->messageArrived(QStringLiteral("peer%1").arg(i % 7),
                                              QStringLiteral("hi"), nullptr, {});
    desktop.notifications->contactCameOnline(QStringLiteral("amy"), nullptr, {});
    desktop.settle();
    QCOMPARE(desktop.fake.calls.size(), 0);
}

void TestDesktopNotifications::carriesItsOwnPictureWhereNoIconIsInstalled()
{
    if (QIcon::hasThemeIcon(QStringLiteral("org.tovrelui.TovrelUI")))
        QSKIP("the program's icon is installed on this machine");
    QPixmap own(48, 48);
    own.fill(QColor(200, 20, 40));
    QGuiApplication::setWindowIcon(QIcon(own));
    Desktop desktop;
    desktop.notifications->messageArrived(QStringLiteral("bob"), QStringLiteral("hi"), nullptr, {});
    desktop.settle();
    QGuiApplication::setWindowIcon(QIcon());
    QCOMPARE(desktop.fake.calls.size(), 1);

    const QVariant hint = desktop.fake.calls.first().hints.value(QStringLiteral("image-data"));
    QVERIFY(hint.canConvert<QDBusArgument>());
    const auto argument = hint.value<QDBusArgument>();
    QCOMPARE(argument.currentSignature(), QStringLiteral("(iiibiiay)"));
    int width = 0, height = 0, rowBytes = 0, bitsPerSample = 0, channels = 0;
    bool alpha = false;
    QByteArray bytes;
    argument.beginStructure();
    argument >> width >> height >> rowBytes >> alpha >> bitsPerSample >> channels >> bytes;
    argument.endStructure();
    QCOMPARE(QSize(width, height), QSize(48, 48));
    QCOMPARE(rowBytes, 48 * 4);
    QVERIFY(alpha);
    QCOMPARE(bitsPerSample, 8);
    QCOMPARE(channels, 4);
    QCOMPARE(bytes.size(), 48 * 48 * 4);
    QCOMPARE(bytes.left(4), QByteArray("\xc8\x14\x28\xff", 4));
}

QTEST_MAIN(TestDesktopNotifications)
#include "tst_desktop_notifications.moc"
