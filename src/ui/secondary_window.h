#pragma once

#include "error_guard.h"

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
    // What a message of the engine brings up: shown and raised, but it takes the keyboard only
    // while the user is not at another of the program's windows, so keys typed there never act
    // here. A window already in front is left as it is.
    void showUnasked();

protected:
    QVBoxLayout *body() const { return m_body; }
    // The rows under the picture, across the whole window, for a window whose design puts
    // them there.
    QVBoxLayout *wide() const { return m_wide; }
    // A window that cannot be resized, at its designed size where its texts fit in it, larger
    // where the desktop's font needs more room; set whenever it is shown.
    void setDesignedSize(const QSize &size) { m_designedSize = size; }
    void showEvent(QShowEvent *event) override;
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
    bool m_placed = false;
};

#include <QAbstractButton>

template <typename Work>
void SecondaryWindow::onClicked(QAbstractButton *button, Work work)
{
    connect(button, &QAbstractButton::clicked, this, m_guard.slot(std::move(work)));
}
