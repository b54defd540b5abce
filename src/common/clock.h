#pragma once

#include "turn_end_call.h"

#include <QDateTime>

// Where the program reads the local time, so that time stamps and dated files can be tested.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// Reads the local time from another clock once per turn of the event loop: reading it looks at
// the time zone file, and a burst of lines in one turn shares one stamp anyway.
class TurnClock final : public Clock {
public:
    explicit TurnClock(const Clock &source)
        : m_source(source)
    {}

    QDateTime now() const override
    {
        if (!m_read) {
            m_now = m_source.now();
            m_read = true;
            m_turnEnd.request();
        }
        return m_now;
    }

private:
    const Clock &m_source;
    mutable TurnEndCall m_turnEnd{[this] { m_read = false; }};
    mutable QDateTime m_now;
    mutable bool m_read = false;
};
