/*
 * Builds icons from painting functions rather than stored images. PaintedIconEngine paints its
 * function into a square image, through PaintedPixmap, at each pixel size asked for and caches the
 * result. SelectedVariantEngine pairs two ready icons and picks one by mode. Both draw through
 * PaintAtDeviceResolution, which asks for a pixmap sized in device pixels so nothing is stretched.
 */
#include "painted_icon.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <utility>

namespace {

// At the device's own resolution: lists paint their row pictures this way, and a picture painted
// at 16 pixels and stretched to 32 is a blur of blocks.
void PaintAtDeviceResolution(QIconEngine &engine, QPainter &painter, const QRect &rect,
                             QIcon::Mode mode, QIcon::State state)
{
    // For a 16×16 rect on a device of ratio 2, the pixmap is asked for at 32×32 and marked ratio
    // 2, so it fills the rect one pixel per device pixel.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    QPixmap picture = engine.pixmap(
        QSize(qRound(rect.width() * ratio), qRound(rect.height() * ratio)), mode, state);
    picture.setDevicePixelRatio(ratio);
    painter.drawPixmap(rect, picture);
}

class PaintedIconEngine final : public QIconEngine {
public:
    PaintedIconEngine(PictureFunction paint, int canvas)
        : m_paint(std::move(paint))
        , m_canvas(canvas)
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        PaintAtDeviceResolution(*this, *painter, rect, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        // Width fills the high 32 bits and height sits above the mode's low bits. The state is not
        // in the key, so both states share one picture.
        const quint64 key = (quint64(size.width()) << 32) | (quint64(size.height()) << 8) | mode;
        const auto cached = m_cache.constFind(key);
        if (cached != m_cache.cend())
            return *cached;
        QImage image =
            PaintedPixmap(m_paint, m_canvas, qMin(size.width(), size.height()), 1.0).toImage();
        if (mode == QIcon::Disabled)
            image = disabled(image);
        const QPixmap result = QPixmap::fromImage(image);
        m_cache.insert(key, result);
        return result;
    }

    // The clone starts with an empty cache and fills it anew.
    QIconEngine *clone() const override { return new PaintedIconEngine(m_paint, m_canvas); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(32, 32), QSize(48, 48)};
    }

private:
    static QImage disabled(const QImage &source)
    {
        // Converting from premultiplied to straight ARGB lets the loop rewrite colour and alpha
        // independently.
        QImage image = source.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(line[x]);
                // Each pixel becomes a grey of the same brightness at two fifths of its alpha, so
                // an opaque pixel's 255 becomes 102.
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
            }
        }
        return image;
    }

    PictureFunction m_paint;
    int m_canvas;
    QHash<quint64, QPixmap> m_cache;
};

class SelectedVariantEngine final : public QIconEngine {
public:
    SelectedVariantEngine(QIcon normal, QIcon selected)
        : m_normal(std::move(normal))
        , m_selected(std::move(selected))
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        PaintAtDeviceResolution(*this, *painter, rect, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // The selected picture as it is drawn; the other looks made by the style from the normal
        // one, as for any icon that has no picture of its own for them.
        if (mode == QIcon::Selected)
            return m_selected.pixmap(size, 1.0, QIcon::Normal, state);
        const QPixmap normal = m_normal.pixmap(size, 1.0, QIcon::Normal, state);
        if (mode == QIcon::Normal || !QApplication::style())
            return normal;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, normal, &option);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State state) override
    {
        return m_normal.actualSize(size, QIcon::Normal, state);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State state) override
    {
        return m_normal.availableSizes(QIcon::Normal, state);
    }

    QIconEngine *clone() const override { return new SelectedVariantEngine(m_normal, m_selected); }

private:
    QIcon m_normal;
    QIcon m_selected;
};

} // namespace

QPixmap PaintedPixmap(const PictureFunction &paint, int canvas, int size, qreal devicePixelRatio)
{
    // The image is at least one pixel. Size 16 at ratio 1.5 gives a 24-pixel image, scaled by 24 /
    // 16 = 1.5 so that a 16-unit canvas fills it.
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it ends, and the painting is complete, before
        // the image is turned into a pixmap.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(qreal(pixels) / canvas, qreal(pixels) / canvas);
        paint(painter);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // Marking the pixmap with the ratio makes it take `size` device-independent pixels on screen.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon PaintedIcon(PictureFunction paint, int canvas)
{
    return QIcon(new PaintedIconEngine(std::move(paint), canvas));
}

QIcon SelectedVariant(QIcon normal, QIcon selected)
{
    return QIcon(new SelectedVariantEngine(std::move(normal), std::move(selected)));
}

PictureFunction Faded(PictureFunction paint)
{
    return [paint = std::move(paint)](QPainter &painter) {
        // The opacity is set before the picture draws, so everything it paints is at 40 percent
        // unless it sets an opacity of its own.
        painter.setOpacity(0.4);
        paint(painter);
    };
}
