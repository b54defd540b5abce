#include "deferred_arrows_style.h"

#include <QIconEngine>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace {

// An icon read the first time anything of it is asked.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> read)
        : m_read(std::move(read))
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

    bool isNull() override { return icon().isNull(); }

    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (m_read) {
            m_icon = m_read();
            m_read = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_read;
    QIcon m_icon;
};

} // namespace

DeferredArrowsStyle::DeferredArrowsStyle(QStyle *style)
    : QProxyStyle(style)
{}

QIcon DeferredArrowsStyle::standardIcon(StandardPixmap picture, const QStyleOption *option,
                                        const QWidget *widget) const
{
    if (picture != SP_ToolBarHorizontalExtensionButton &&
        picture != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(picture, option, widget);
    // The option lives only as long as this call: what every option has (the direction above
    // all) is kept, as a plain option, so that no style takes it for the kind it was.
    std::optional<QStyleOption> kept;
    if (option) {
        kept = *option;
        kept->type = QStyleOption::SO_Default;
        kept->version = QStyleOption::Version;
    }
    const QPointer<QStyle> style(baseStyle());
    // Kept to be asked about later, never changed.
    const QPointer<QWidget> asker(const_cast<QWidget *>(widget));
    return QIcon(new DeferredIconEngine([style, kept, asker, picture] {
        return style ? style->standardIcon(picture, kept ? &*kept : nullptr, asker.data())
                     : QIcon();
    }));
}
