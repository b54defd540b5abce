#include "bring_to_front.h"

#include "secondary_window.h"

#include <QString>
#include <QWidget>

void UseActivationToken(const QString &activationToken)
{
    // Qt's Wayland plugin activates the next window with the token it finds here, then drops it.
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
}

void BringToFront(QWidget *window, const QString &activationToken)
{
    if (!window)
        return;
    UseActivationToken(activationToken);
    if (auto *secondary = qobject_cast<SecondaryWindow *>(window)) {
        secondary->showAndRaise();
        return;
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
