#include "secondary_window.h"

#include "pale_palette.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

SecondaryWindow::SecondaryWindow(const WindowLook &look, const ErrorGuard &guard, QWidget *owner,
                                 Qt::WindowFlags extraFlags)
    : QDialog(owner, Qt::Tool | extraFlags)
    , m_guard(guard)
    , m_body(new QVBoxLayout)
    , m_wide(new QVBoxLayout)
    , m_platform(QGuiApplication::platformName())
    , m_keyboard(KeyboardActivity::of(this))
{
    setObjectName(QString::fromLatin1(look.name));
    setWindowTitle(look.caption);
    setPalette(PalePalette(look.background));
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
    if (!m_labelledControlsFixed) {
        // A check box's or radio button's caption stands on the window, but some styles draw it
        // in the control's text colour: light on the pale window under a dark desktop.
        m_labelledControlsFixed = true;
        const QPalette controls = PaleControlsPalette(palette().color(QPalette::Window));
        for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
            if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
                button->setPalette(controls);
        }
    }
    fitDesignedSize();
    if (!m_placed && windowHandle()) {
        // The frame goes into the corner, title bar included: a window manager that is told
        // only where the client goes puts the title bar above the screen. The widget and its
        // native window are told the place and size first, so that Qt does not place the
        // client there again when it maps the window.
        m_placed = true;
        const QScreen *onScreen = parentWidget() ? parentWidget()->screen() : screen();
        const QPoint corner = onScreen ? onScreen->availableGeometry().topLeft() : QPoint();
        move(corner);
        windowHandle()->setGeometry(QRect(corner, size()));
        windowHandle()->setFramePosition(corner);
    }
    // However it came up, a window that waited for the user waits no more.
    stopWaiting();
    QDialog::showEvent(event);
}

UnaskedMoment SecondaryWindow::momentNow() const
{
    return {.platform = m_platform,
            .programActive = QApplication::activeWindow() != nullptr,
            .userTyping = m_keyboard->typing()};
}

void SecondaryWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && isVisible())
        fitDesignedSize();
    QDialog::changeEvent(event);
}

void SecondaryWindow::fitDesignedSize()
{
    if (!m_designedSize.isValid())
        return;
    // The designed size is the least; where the desktop's font is larger the window grows until
    // every text fits. A label that wraps asks for more width than it needs: the height follows
    // from the width.
    layout()->activate();
    const QSize least = layout()->totalMinimumSize();
    QSize size(qMax(m_designedSize.width(), least.width()), 0);
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(size.width())
                                                     : least.height();
    size.setHeight(qMax(m_designedSize.height(), qMax(height, least.height())));
    if (screen())
        size = size.boundedTo(screen()->availableSize());
    setFixedSize(size);
}

void SecondaryWindow::showUnasked()
{
    if (isVisible()) {
        if (!isActiveWindow())
            raise();
        return;
    }
    if (DecideUnaskedShow(momentNow()) == UnaskedShow::Wait)
        waitForUser();
    else
        showWithoutFocus();
}

void SecondaryWindow::showWithoutFocus()
{
    // Mapped with a user time of 0: the window manager leaves the keyboard where it is.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    raise();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    m_shownUnasked = true;
}

bool SecondaryWindow::event(QEvent *event)
{
    // On Wayland the compositor activates a new window by itself, so only a click tells.
    const bool activatedByUser =
        event->type() == QEvent::WindowActivate && m_platform != u"wayland";
    if (activatedByUser || event->type() == QEvent::MouseButtonPress)
        noteUserBroughtUp();
    return QDialog::event(event);
}

void SecondaryWindow::noteUserBroughtUp()
{
    if (!m_shownUnasked)
        return;
    m_shownUnasked = false;
    focusUserInput();
    userBroughtUp();
}

void SecondaryWindow::waitForUser()
{
    if (QWidget *main = parentWidget())
        QApplication::alert(main);
    if (m_waitTimer)
        return;
    // Looked at a few times a second: the program's windows may become active, and the user may
    // stop typing, without any event this window sees.
    m_waitTimer = new QTimer(this);
    m_waitTimer->setInterval(250);
    connect(m_waitTimer, &QTimer::timeout, this, [this] {
        if (DecideUnaskedShow(momentNow()) == UnaskedShow::WithoutFocus)
            showWithoutFocus();
    });
    m_waitTimer->start();
}

void SecondaryWindow::stopWaiting()
{
    delete m_waitTimer;
    m_waitTimer = nullptr;
}

void SecondaryWindow::showAndRaise()
{
    m_shownUnasked = false;
    userBroughtUp();
    show();
    raise();
    // Activating tells every window of the program; an active window needs none of it.
    if (!isActiveWindow())
        activateWindow();
    focusUserInput();
}
