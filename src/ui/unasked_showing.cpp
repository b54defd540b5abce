/*
 * Decides whether a window that a message brings up may be shown at once, and notes key presses
 * through an application-wide event filter that each top window keeps.
 */
#include "unasked_showing.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

UnaskedShow DecideUnaskedShow(const UnaskedMoment &moment)
{
    if (moment.platform != u"wayland")
        return UnaskedShow::WithoutFocus;
    // The compositor gives a new window the keyboard: only the program's own idle windows may
    // lose it.
    return moment.programActive && !moment.userTyping ? UnaskedShow::WithoutFocus
                                                      : UnaskedShow::Wait;
}

KeyboardActivity::KeyboardActivity(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("KeyboardActivity"));
    qApp->installEventFilter(this);
}

// Climbs to the top window and reuses its direct KeyboardActivity child, creating one on the first
// call.
KeyboardActivity *KeyboardActivity::of(QWidget *window)
{
    QWidget *top = window;
    while (top->parentWidget())
        top = top->parentWidget();
    auto *activity = top->findChild<KeyboardActivity *>(QString(), Qt::FindDirectChildrenOnly);
    return activity ? activity : new KeyboardActivity(top);
}

bool KeyboardActivity::typing() const
{
    // The timer is invalid until the first key, so a fresh tracker is not typing; a key 1.2 s ago
    // counts as typing, one 1.6 s ago does not.
    return m_sinceKey.isValid() && m_sinceKey.elapsed() < kTypingPause.count();
}

bool KeyboardActivity::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        keyPressed();
    return QObject::eventFilter(watched, event);
}
