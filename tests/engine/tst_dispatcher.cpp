/*
 * Checks how MessageDispatcher routes a datagram by its ZOL_CLIENT_ name to the one handler
 * registered for that kind, giving it a FieldReader over the fields after the name. Each test
 * builds its own dispatcher, registers handlers, calls dispatch() and compares what the handlers,
 * the activity callback, the handler observer or the log saw. A handler's exception must end only
 * its own datagram. Drops are logged under the tovrel.engine.dispatch category only when a filter
 * rule turns it on, and cleanup() clears the rules so one test's rule does not reach the next.
 */
#include "message_dispatcher.h"

#include <QLoggingCategory>
#include <QTest>

#include <stdexcept>

namespace {

// Has to match the dispatcher's category string exactly, since handle() compares with qstrcmp.
constexpr char kCategory[] = "tovrel.engine.dispatch";

// Keeps what the dispatcher's category logs while it lives.
class DroppedLog {
public:
    // Only one DroppedLog may live at a time: s_current is a single static, and destroying any
    // instance puts back the handler it found and clears the pointer.
    DroppedLog()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&DroppedLog::handle);
    }
    ~DroppedLog()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    const QStringList &lines() const { return m_lines; }

private:
    // Keeps only messages of kCategory and passes nothing on to the previous handler, so every
    // other message is lost while a DroppedLog lives.
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &text)
    {
        if (s_current && context.category && qstrcmp(context.category, kCategory) == 0)
            s_current->m_lines.append(text);
    }

    static inline DroppedLog *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

// A dispatcher whose STATUS handler finds "bad" malformed and whose CHAT handler fails.
void registerFailingHandlers(MessageDispatcher &dispatcher)
{
    dispatcher.registerHandler(MessageKind::Status, [](FieldReader reader) {
        if (NextField(reader) == "bad")
            throw MalformedField("not a status");
    });
    dispatcher.registerHandler(MessageKind::Chat, [](FieldReader reader) {
        if (NextField(reader) == "boom")
            throw std::runtime_error("no room left");
    });
}

} // namespace

class TestDispatcher : public QObject {
    Q_OBJECT

private slots:
    void secondRegistrationIsAnError();
    void callsTheHandlerOfTheKind_data();
    void callsTheHandlerOfTheKind();
    void failingHandlerEndsOnlyItsDatagram();
    void logsEachDroppedDatagramOnce_data();
    void logsEachDroppedDatagramOnce();
    void logsNothingByDefault();
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }
};

// A kind can be registered once: a second registration for Chat throws std::logic_error, and so
// does registering Unknown at all.
void TestDispatcher::secondRegistrationIsAnError()
{
    MessageDispatcher dispatcher;
    dispatcher.registerHandler(MessageKind::Chat, [](FieldReader) {});
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             dispatcher.registerHandler(MessageKind::Chat, [](FieldReader) {}));
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             dispatcher.registerHandler(MessageKind::Unknown, [](FieldReader) {}));
}

// handled lists the three fields the Chat handler read, and an empty list means the handler never
// ran. With no separator after the name, each of the three reads yields an empty field rather than
// failing.
void TestDispatcher::callsTheHandlerOfTheKind_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QByteArrayList>("handled");

    QTest::newRow("arguments after the name")
        << QByteArray("ZOL_CLIENT_CHAT;room;bob;hi") << QByteArrayList{"room", "bob", "hi"};
    QTest::newRow("name without separator")
        << QByteArray("ZOL_CLIENT_CHAT") << QByteArrayList{"", "", ""};
    QTest::newRow("known kind without handler")
        << QByteArray("ZOL_CLIENT_SPEEX;x;") << QByteArrayList{};
    QTest::newRow("unknown name") << QByteArray("ZOL_CLIENT_NOPE;x;") << QByteArrayList{};
    QTest::newRow("no prefix") << QByteArray("CHAT;room;") << QByteArrayList{};
    QTest::newRow("empty datagram") << QByteArray() << QByteArrayList{};
}

void TestDispatcher::callsTheHandlerOfTheKind()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QByteArrayList, handled);

    int activity = 0;
    QByteArrayList fields;
    // The callback counts datagrams, and every row expects 1, so it runs for empty, prefixless and
    // unknown datagrams too.
    MessageDispatcher dispatcher([&] { ++activity; });
    dispatcher.registerHandler(MessageKind::Chat, [&](FieldReader reader) {
        // Always reads three fields, so "room;bob;hi" shows that the last field needs no trailing
        // separator.
        for (int i = 0; i < 3; ++i)
            fields.append(NextField(reader));
    });

    dispatcher.dispatch(datagram);

    QCOMPARE(activity, 1);
    QCOMPARE(fields, handled);
}

void TestDispatcher::failingHandlerEndsOnlyItsDatagram()
{
    QStringList steps;
    MessageDispatcher dispatcher;
    // The observer is called after each handler that ran, with false when it threw.
    dispatcher.setHandlerObserver([&](MessageKind kind, bool ranToEnd) {
        steps.append(QStringLiteral("observed %1 %2").arg(int(kind)).arg(ranToEnd));
    });
    dispatcher.registerHandler(MessageKind::Status, [&](FieldReader reader) {
        const QByteArray text = NextField(reader);
        steps.append(QStringLiteral("begin ") + QString::fromLatin1(text));
        if (text == "bad")
            throw MalformedField("not a status");
        steps.append(QStringLiteral("end ") + QString::fromLatin1(text));
    });

    dispatcher.dispatch("ZOL_CLIENT_STATUS;bad;");
    dispatcher.dispatch("ZOL_CLIENT_STATUS;good;");

    // Chat has no handler here, and the expected steps end without an observation for it, so the
    // observer runs only when a handler ran.
    dispatcher.dispatch("ZOL_CLIENT_CHAT;room;");

    QCOMPARE(steps, (QStringList{"begin bad", "observed 38 0", "begin good", "end good",
                                 "observed 38 1"}));
}

// Each row expects exactly one line, or none when the handler returned normally. Known names are
// printed bare and unknown ones quoted, with control bytes and quotes written as \xNN. A name past
// 64 characters is cut, so 100 'A's log as 64 'A's followed by "...".
void TestDispatcher::logsEachDroppedDatagramOnce_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QStringList>("logged");

    QTest::newRow("malformed field")
        << QByteArray("ZOL_CLIENT_STATUS;bad;")
        << QStringList{"dropped ZOL_CLIENT_STATUS: malformed field: not a status"};
    QTest::newRow("handler failed") << QByteArray("ZOL_CLIENT_CHAT;boom;")
                                    << QStringList{"dropped ZOL_CLIENT_CHAT: failed: no room left"};
    QTest::newRow("known kind without handler")
        << QByteArray("ZOL_CLIENT_SPEEX;x;") << QStringList{"dropped ZOL_CLIENT_SPEEX: no handler"};
    QTest::newRow("unknown name") << QByteArray("ZOL_CLIENT_NOPE;x;")
                                  << QStringList{"dropped \"ZOL_CLIENT_NOPE\": unknown message"};
    // The name comes from the wire: it never reaches a terminal as control characters.
    QTest::newRow("unknown name with control bytes")
        << QByteArray("ZOL_\x1b[2J\"\n;x;")
        << QStringList{"dropped \"ZOL_\\x1b[2J\\x22\\x0a\": unknown message"};
    QTest::newRow("long unknown name")
        << QByteArray(100, 'A')
        << QStringList{"dropped \"" + QString(64, u'A') + "...\": unknown message"};
    QTest::newRow("handled to its end") << QByteArray("ZOL_CLIENT_STATUS;good;") << QStringList{};
}

void TestDispatcher::logsEachDroppedDatagramOnce()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QStringList, logged);

    QLoggingCategory::setFilterRules(QStringLiteral("tovrel.engine.dispatch=true"));
    MessageDispatcher dispatcher;
    registerFailingHandlers(dispatcher);
    // Installed after registration and just before dispatch. It is const, yet still collects lines
    // through s_current.
    const DroppedLog log;

    dispatcher.dispatch(datagram);

    QCOMPARE(log.lines(), logged);
}

void TestDispatcher::logsNothingByDefault()
{
    // No filter rule is set, so none of the four kinds of drop may reach the log; a failure prints
    // whatever did.
    MessageDispatcher dispatcher;
    registerFailingHandlers(dispatcher);
    const DroppedLog log;

    for (const char *datagram : {"ZOL_CLIENT_STATUS;bad;", "ZOL_CLIENT_CHAT;boom;",
                                 "ZOL_CLIENT_SPEEX;x;", "ZOL_CLIENT_NOPE;x;"})
        dispatcher.dispatch(datagram);

    QVERIFY2(log.lines().isEmpty(), qPrintable(log.lines().join(u'\n')));
}

// No application object is created, so dispatch() has to work without one.
QTEST_APPLESS_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
