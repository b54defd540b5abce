#pragma once

#include <QObject>

#include <functional>
#include <utility>

// Runs its work once at the end of the event loop's turn, however often the turn asks for it: a
// burst does its per-turn work (writing, telling the views, counting turns) once. A call still
// waiting goes with this object.
class TurnEndCall {
public:
    explicit TurnEndCall(std::function<void()> work)
        : m_work(std::move(work))
    {}
    TurnEndCall(const TurnEndCall &) = delete;
    TurnEndCall &operator=(const TurnEndCall &) = delete;

    void request()
    {
        if (m_requested)
            return;
        m_requested = true;
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_requested = false;
                m_work();
            },
            Qt::QueuedConnection);
    }

private:
    QObject m_context;
    std::function<void()> m_work;
    bool m_requested = false;
};
