#pragma once

#include "field_reader.h"
#include "on_demand_window.h"
#include "subsystem.h"
#include "traffic_graph.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <array>

class CommandSender;
class EngineStatus;
class ErrorGuard;
class TDiagnosticsForm;

// The engine's network situation: the METRICS and LOCAL_DEVICE messages, the traffic history
// and the diagnostics window that shows them.
class Diagnostics : public QObject, public Subsystem {
    Q_OBJECT

public:
    struct Collaborators {
        CommandSender *sender = nullptr;
        const EngineStatus *engine = nullptr;
        const ErrorGuard *guard = nullptr;
    };

    explicit Diagnostics(const Collaborators &with, QObject *parent = nullptr);

    QList<StartWindowFactory> windowsAtStart() override;
    void registerHandlers(MessageDispatcher &dispatcher) override;
    void bindActions(ActionTable &actions) override;

    const ::TrafficHistory &trafficHistory() const { return m_history; }
    TDiagnosticsForm &diagnosticsForm() const { return *m_form; }

    // The timer's tick: asks for the metrics while the engine is attached.
    void requestMetrics();

    static constexpr int kMetricsFields = 22;
    // A METRICS message's fields by their number, 1 to 22.
    using MetricsTexts = std::array<QString, kMetricsFields + 1>;

private:
    void metrics(FieldReader reader);
    void localDevice(FieldReader reader);
    void showTexts(const MetricsTexts &fields, const int *begin, const int *end);

    Collaborators m_with;
    ::TrafficHistory m_history;
    // What arrived before the window was built, for it to show once it is.
    QHash<int, QString> m_unshownTexts;
    QStringList m_devices;
    QSet<QString> m_knownDevices;
    OnDemandWindow<TDiagnosticsForm> m_form;
};
