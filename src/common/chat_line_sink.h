#pragma once

#include <QString>

// The one way to put a line into the chat pane; owned by the chat log.
class ChatLineSink {
public:
    virtual ~ChatLineSink() = default;
    // Whether the log took the line as well is the log's own rule; the answer tells it.
    virtual bool AddChatLine(const QString &text) = 0;
};
