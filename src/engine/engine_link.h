#pragma once

#include "link_interfaces.h"
#include "message_dispatcher.h"
#include "udp_endpoint.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <functional>

// The engine listens for the front-end here.
inline constexpr quint16 kEnginePort = 34522;

struct EngineAddress {
    QHostAddress host = QHostAddress(QHostAddress::LocalHost);
    quint16 port = kEnginePort;
};

// The link to the engine: sending, receiving and dispatching, and the handshake by which the
// front-end finds the engine, is attached, takes it over and lets it go. It knows none of the
// parts of the window: it tells what happened, and the parts that care react.
class EngineLink : public QObject,
                   public CommandSender,
                   public StateRequester,
                   public EngineStatus {
    Q_OBJECT

public:
    // receiveBatch: left empty, the socket is read as usual (see UdpEndpoint).
    explicit EngineLink(const EngineAddress &engine, UdpEndpoint::ReceiveBatch receiveBatch = {},
                        QObject *parent = nullptr);

    MessageDispatcher &dispatcher() { return m_dispatcher; }
    const UdpEndpoint &endpoint() const { return m_endpoint; }

    void SendCommand(const QByteArray &command) override;
    // Sends GETSTATE, then tells stateRequested.
    void RequestState() override;

    bool EngineAttached() const override { return m_engineAttached; }
    // Runs for every datagram received, known or not, before its handler.
    void setDatagramHook(std::function<void()> hook) { m_datagramHook = std::move(hook); }

    // The search at start: DISCOVER the first time only; the window calls it whenever it is
    // shown.
    void searchAtStart();
    // The program ends: DETACH while attached, said once however many ways it ends.
    void letGo();
    void SearchEngine();
    // The user's answer to engineInUse.
    void TakeOver();

Q_SIGNALS:
    // EngineAttached has just become true; CAPS and GETSTATE follow once every receiver is done.
    void attached();
    void detached();
    // Another front-end holds the engine: the user is to be asked whether to take it over.
    void engineInUse();
    // GETSTATE went out: the engine reports its whole state again, the contacts among it.
    void stateRequested();
    // The engine went away without a DETACH (it was killed or crashed): the link has detached
    // and looks for it again every two seconds until it answers.
    void engineLost();

private:
    void registerHandlers();
    void engineHere();
    void attach();
    void detach();
    void lookForEngine();
    void engineGone();

    bool m_engineAttached = false;
    bool m_searchAtStartPending = true;
    bool m_saidGoodbye = false;
    EngineAddress m_engine;
    std::function<void()> m_datagramHook;
    // While attached: whether the engine's socket is still bound on its port.
    QTimer m_portCheck;
    QList<quint64> m_engineSockets;
    // After the engine was lost: DISCOVER until it answers.
    QTimer m_rediscovery;
    MessageDispatcher m_dispatcher;
    UdpEndpoint m_endpoint;
};
