/*
 * Follows the application's focus. Whenever focus changes, the frame over the previous pane is
 * removed, and a new frame is made over the newly focused widget if it is a scroll area. The frame
 * is the pane's child, so it is also destroyed along with the pane.
 */
#include "focus_outline.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace {

// Lies over the pane it frames, on top of its scroll bars, and lets every click through.
class OutlineFrame final : public QWidget {
public:
    explicit OutlineFrame(QWidget *pane)
        : QWidget(pane)
    {
        setObjectName(QStringLiteral("FocusOutline"));
        // Clicks pass through to the pane and its scroll bars below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Only the outline is painted, and the pane stays visible through the middle.
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        // The filter's Resize handling keeps the frame the same size as the pane.
        pane->installEventFilter(this);
        setGeometry(pane->rect());
        // Raised above the pane's viewport and scroll bars, which are children created before it.
        raise();
        show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(static_cast<QWidget *>(watched)->rect());
        // Returning false lets the pane still receive every event it is sent.
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QPen pen(kFocusOutlineColour, kWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // The pen is centred on the rect's edge, so the rect is inset by half the width to keep
        // both pixels inside. A 100×50 frame is drawn from (1,1) to (99,49).
        painter.drawRect(
            QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
    }

private:
    static constexpr int kWidth = 2;
};

} // namespace

FocusOutline::FocusOutline(QObject *parent)
    : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { follow(now); });
}

void FocusOutline::follow(QWidget *focused)
{
    // The QPointer is null if the frame already went with its pane, and deleting null does
    // nothing. A change to the same pane still makes a new frame.
    delete m_frame;
    if (auto *pane = qobject_cast<QAbstractScrollArea *>(focused))
        m_frame = new OutlineFrame(pane);
}
