#include "engine_link.h"

#include "commands.h"
#include "engine_port_table.h"

#include <algorithm>

namespace {
// A dead engine is noticed within this, and looked for again as often.
constexpr std::chrono::seconds kEngineCheckInterval(2);
} // namespace

EngineLink::EngineLink(const EngineAddress &engine, UdpEndpoint::ReceiveBatch receiveBatch,
                       QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_dispatcher([this] {
        if (m_datagramHook)
            m_datagramHook();
    })
    , m_endpoint(
          engine.host, engine.port,
          [this](const QByteArray &datagram) { m_dispatcher.IdUDPServer1UDPRead(datagram); },
          std::move(receiveBatch))
{
    registerHandlers();
    m_portCheck.setInterval(kEngineCheckInterval);
    connect(&m_portCheck, &QTimer::timeout, this, &EngineLink::lookForEngine);
    m_rediscovery.setInterval(kEngineCheckInterval);
    connect(&m_rediscovery, &QTimer::timeout, this, &EngineLink::SearchEngine);
    connect(&m_endpoint, &UdpEndpoint::peerUnreachable, this, &EngineLink::engineGone);
}

void EngineLink::registerHandlers()
{
    m_dispatcher.registerHandler(MessageKind::EngineHere, [this](FieldReader) { engineHere(); });
    m_dispatcher.registerHandler(MessageKind::EngineInUse, [this](FieldReader) {
        // It lives: asking again would only ask the user again.
        m_rediscovery.stop();
        Q_EMIT engineInUse();
    });
    m_dispatcher.registerHandler(MessageKind::Attach, [this](FieldReader) { attach(); });
    m_dispatcher.registerHandler(MessageKind::Detach, [this](FieldReader) { detach(); });
}

void EngineLink::SendCommand(const QByteArray &command)
{
    m_endpoint.send(command);
}

void EngineLink::RequestState()
{
    SendCommand(Command::GetState());
    Q_EMIT stateRequested();
}

void EngineLink::searchAtStart()
{
    if (!m_searchAtStartPending)
        return;
    SendCommand(Command::Discover());
    m_searchAtStartPending = false;
}

void EngineLink::letGo()
{
    // Said once, also when the program ends a second way while it closes.
    if (m_engineAttached && !m_saidGoodbye)
        SendCommand(Command::Detach());
    m_saidGoodbye = true;
}

void EngineLink::SearchEngine()
{
    SendCommand(Command::Discover());
}

void EngineLink::TakeOver()
{
    SendCommand(Command::TakeOver());
}

void EngineLink::engineHere()
{
    SendCommand(Command::Attach());
}

void EngineLink::attach()
{
    m_rediscovery.stop();
    // Only an engine on this machine leaves a trace in its socket table.
    if (m_engine.host.isLoopback()) {
        m_engineSockets = UdpSocketsBoundOn(m_engine.port).value_or(QList<quint64>());
        m_portCheck.start();
    }
    m_engineAttached = true;
    Q_EMIT attached();
    SendCommand(Command::Caps());
    RequestState();
}

void EngineLink::detach()
{
    m_portCheck.stop();
    m_engineAttached = false;
    Q_EMIT detached();
}

void EngineLink::lookForEngine()
{
    const std::optional<QList<quint64>> sockets = UdpSocketsBoundOn(m_engine.port);
    if (!sockets)
        return;
    // The socket that was there at the attach has gone; one on the port now is a new engine's
    // (one started again at once), which does not know this front-end.
    const bool stillThere =
        m_engineSockets.isEmpty()
            ? !sockets->isEmpty()
            : std::ranges::any_of(m_engineSockets, [&](quint64 s) { return sockets->contains(s); });
    if (!stillThere)
        engineGone();
}

void EngineLink::engineGone()
{
    // Before an attach the engine's absence is no news; DISCOVER at start stays unanswered.
    if (!m_engineAttached)
        return;
    detach();
    Q_EMIT engineLost();
    // An engine started again at once answers the first.
    SearchEngine();
    m_rediscovery.start();
}
