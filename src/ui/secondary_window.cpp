#include "secondary_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

SecondaryWindow::SecondaryWindow(const WindowLook &look, const ErrorGuard &guard, QWidget *owner,
                                 Qt::WindowFlags extraFlags)
    : QDialog(owner, Qt::Tool | extraFlags)
    , m_guard(guard)
    , m_body(new QVBoxLayout)
    , m_wide(new QVBoxLayout)
{
    setObjectName(QString::fromLatin1(look.name));
    setWindowTitle(look.caption);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, look.background);
    setPalette(palette);
    setAutoFillBackground(true);

    // The compact spacing of the windows' design: the client sizes leave no more room.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    m_body->setSpacing(4);
    if (!look.picture.isNull()) {
        auto *image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image1"));
        image->setPixmap(look.picture);
        image->setFixedSize(look.pictureSize, look.pictureSize);
        image->setAccessibleName(look.caption);
        layout->addWidget(image, 0, 0, Qt::AlignTop);
    }
    layout->addLayout(m_body, 0, 1);
    m_wide->setSpacing(4);
    layout->addLayout(m_wide, 1, 0, 1, 2);
    if (owner && owner->screen())
        move(owner->screen()->availableGeometry().topLeft());
}

void SecondaryWindow::showEvent(QShowEvent *event)
{
    if (m_designedSize.isValid()) {
        // The designed size holds: a label that wraps asks for more width than it needs, and
        // the tests that look at every window check that its contents fit.
        QSize size = m_designedSize;
        if (screen())
            size = size.boundedTo(screen()->availableSize());
        setFixedSize(size);
        m_designedSize = QSize();
    }
    QDialog::showEvent(event);
}

void SecondaryWindow::showUnasked()
{
    if (isVisible() && isActiveWindow())
        return;
    const QWidget *active = QApplication::activeWindow();
    const bool userElsewhere = active && active != this;
    setAttribute(Qt::WA_ShowWithoutActivating, userElsewhere);
    show();
    raise();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (!userElsewhere)
        activateWindow();
}

void SecondaryWindow::showAndRaise()
{
    show();
    raise();
    // Activating tells every window of the program; an active window needs none of it.
    if (!isActiveWindow())
        activateWindow();
}
