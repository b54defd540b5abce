#include "message_dispatcher.h"

#include <QLoggingCategory>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Off unless asked for (QT_LOGGING_RULES="tovrel.engine.dispatch=true"): a flood of broken
// datagrams must cost nothing while nobody looks.
Q_LOGGING_CATEGORY(lcDropped, "tovrel.engine.dispatch", QtInfoMsg)

// At most this much of an unknown name is shown, escaped: its bytes come from the wire.
constexpr qsizetype kLongestNameShown = 64;

QString shownName(MessageKind kind, QByteArrayView name)
{
    const std::string_view known = MessageKindName(kind);
    if (!known.empty())
        return QLatin1StringView(kMessagePrefix) + QLatin1StringView(known.data(), known.size());
    QString shown = QStringLiteral("\"");
    for (const char byte : name.first(std::min(name.size(), kLongestNameShown))) {
        const auto value = uchar(byte);
        if (value >= 0x20 && value < 0x7f && byte != '"' && byte != '\\')
            shown += QLatin1Char(byte);
        else
            shown += QStringLiteral("\\x%1").arg(value, 2, 16, QLatin1Char('0'));
    }
    if (name.size() > kLongestNameShown)
        shown += QStringLiteral("...");
    return shown + u'"';
}

void logDropped(MessageKind kind, QByteArrayView name, const char *reason,
                const char *detail = nullptr)
{
    if (!lcDropped().isDebugEnabled())
        return;
    QString line =
        QStringLiteral("dropped %1: %2").arg(shownName(kind, name), QLatin1StringView(reason));
    if (detail)
        line += QStringLiteral(": ") + QString::fromUtf8(detail);
    qCDebug(lcDropped).noquote() << line;
}

} // namespace

MessageDispatcher::MessageDispatcher(std::function<void()> onEveryDatagram)
    : m_onEveryDatagram(std::move(onEveryDatagram))
{}

void MessageDispatcher::registerHandler(MessageKind kind, Handler handler)
{
    const int index = int(kind);
    if (index <= 0 || index > kHighestMessageKind || !handler)
        throw std::logic_error("invalid handler registration for message kind " +
                               std::to_string(index));
    if (m_handlers[size_t(index)])
        throw std::logic_error("second handler registered for message kind " +
                               std::to_string(index));
    m_handlers[size_t(index)] = std::move(handler);
}

void MessageDispatcher::dispatch(const QByteArray &datagram)
{
    if (m_onEveryDatagram)
        m_onEveryDatagram();
    FieldReader reader{datagram, 0};
    const QByteArray name = NextField(reader);
    const MessageKind kind = ClassifyMessage(name);
    const int index = int(kind);
    if (index <= 0) {
        logDropped(kind, name, "unknown message");
        return;
    }
    const Handler &handler = m_handlers[size_t(index)];
    if (!handler) {
        logDropped(kind, name, "no handler");
        return;
    }
    // A malformed message is the engine's problem, not the user's: drop it and go on. Only
    // exceptions are caught; another throw is a fault to find, not a message to drop.
    bool ranToEnd = true;
    try {
        handler(reader);
    } catch (const MalformedField &error) {
        ranToEnd = false;
        logDropped(kind, name, "malformed field", error.what());
    } catch (const std::exception &error) {
        ranToEnd = false;
        logDropped(kind, name, "failed", error.what());
    }
    if (m_observer)
        m_observer(kind, ranToEnd);
}

bool MessageDispatcher::hasHandler(MessageKind kind) const
{
    const int index = int(kind);
    return index > 0 && index <= kHighestMessageKind && m_handlers[size_t(index)];
}
