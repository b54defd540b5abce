#pragma once

class QString;
class QWidget;

// Brings a window the user asked for to the front: shown, back from the task bar as it was
// (maximised or not), raised and activated; a secondary window also puts the keyboard where the
// user types. On Wayland the compositor activates a window only with the token of the user's
// click (a notification's, a launcher's); without one it is only asked to.
void BringToFront(QWidget *window, const QString &activationToken);

// The next window the program activates does so with this token; an empty one changes nothing.
void UseActivationToken(const QString &activationToken);
