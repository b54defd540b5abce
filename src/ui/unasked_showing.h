#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <chrono>

class QWidget;

// How a window that a message brings up, not the user, is shown.
enum class UnaskedShow {
    WithoutFocus, // shown and raised, the keyboard stays where it is
    Wait,         // not shown yet: on Wayland a new window takes the keyboard from anyone
};

struct UnaskedMoment {
    QString platform;           // QGuiApplication::platformName()
    bool programActive = false; // one of the program's windows has the keyboard
    bool userTyping = false;    // a key came a moment ago
};

UnaskedShow DecideUnaskedShow(const UnaskedMoment &moment);

// Keys further apart than this mean the user has stopped typing.
inline constexpr std::chrono::milliseconds kTypingPause{1500};

// When the user last pressed a key in any of the program's windows. One is kept by each top
// window and found from any of its secondary windows.
class KeyboardActivity : public QObject {
    Q_OBJECT

public:
    static KeyboardActivity *of(QWidget *window);

    bool typing() const;
    void keyPressed() { m_sinceKey.start(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyboardActivity(QObject *parent);

    QElapsedTimer m_sinceKey;
};
