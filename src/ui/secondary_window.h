#pragma once

#include "error_guard.h"
#include "unasked_showing.h"

#include <QColor>
#include <QDialog>
#include <QPixmap>

class QAbstractButton;
class QVBoxLayout;

inline const QColor kPaleYellow(255, 255, 160);

// What sets one secondary window apart from the others.
struct WindowLook {
    const char *name = nullptr; // objectName
    QString caption{};
    QColor background = kPaleYellow;
    QPixmap picture{}; // at the top left; none when null
    int pictureSize = 48;
};

// The frame every secondary window shares: a tool window owned by the main window, its
// background colour, the picture at the top left, opening at the top left of the screen (where
// it does not cover the chat), and hidden, not destroyed, when closed. A window adds only its
// own content, into body(), the column right of the picture.
class SecondaryWindow : public QDialog {
    Q_OBJECT

public:
    SecondaryWindow(const WindowLook &look, const ErrorGuard &guard, QWidget *owner,
                    Qt::WindowFlags extraFlags = {});

    // What the user asked for: shown, raised and given the keyboard.
    void showAndRaise();
    // What a message of the engine brings up: it never takes the keyboard from anyone, in the
    // program or in another program, so keys typed there never act here. It is shown without
    // activation and raised; on Wayland, where a new window takes the keyboard, it waits while
    // the user is elsewhere or typing, and the main window asks for attention meanwhile. A
    // window already shown is only raised.
    void showUnasked();
    bool waitingForUser() const { return m_waitTimer != nullptr; }
    // The platform whose rule applies; the running one unless a test chooses.
    void setPlatformName(const QString &name) { m_platform = name; }

protected:
    QVBoxLayout *body() const { return m_body; }
    // The rows under the picture, across the whole window, for a window whose design puts
    // them there.
    QVBoxLayout *wide() const { return m_wide; }
    // A window that cannot be resized, at its designed size where its texts fit in it, larger
    // where the desktop's font needs more room; set whenever it is shown.
    void setDesignedSize(const QSize &size) { m_designedSize = size; }
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    // Where the keyboard goes when the user asks for the window; nowhere special by default.
    virtual void focusUserInput() {}
    // The user has turned to a window that came up unasked: activated it where the window
    // manager activates only on the user's word, clicked it, or asked for it.
    virtual void userBroughtUp() {}
    bool shownUnasked() const { return m_shownUnasked; }
    void changeEvent(QEvent *event) override;
    // A button's click runs work through the error guard.
    template <typename Work>
    void onClicked(QAbstractButton *button, Work work);

    const ErrorGuard &m_guard;

private:
    QVBoxLayout *m_body;
    QVBoxLayout *m_wide;
    void fitDesignedSize();

    QSize m_designedSize;
    QString m_platform;
    KeyboardActivity *m_keyboard;
    bool m_shownUnasked = false;
    class QTimer *m_waitTimer = nullptr;

    UnaskedMoment momentNow() const;
    void showWithoutFocus();
    void waitForUser();
    void stopWaiting();
    void noteUserBroughtUp();
    bool m_placed = false;
    bool m_labelledControlsFixed = false;
};

#include <QAbstractButton>

template <typename Work>
void SecondaryWindow::onClicked(QAbstractButton *button, Work work)
{
    connect(button, &QAbstractButton::clicked, this, m_guard.slot(std::move(work)));
}
