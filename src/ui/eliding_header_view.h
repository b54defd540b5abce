#pragma once

#include <QHeaderView>
#include <QPalette>

// A list's column headers whose captions end in "…" where their column is too narrow for them,
// instead of being cut at either edge; the whole caption is then their tool tip.
class ElidingHeaderView : public QHeaderView {
    Q_OBJECT

public:
    explicit ElidingHeaderView(QWidget *parent = nullptr);

    // Puts one on the view in place of its own header, keeping the header's settings.
    static ElidingHeaderView *installOn(class QTreeView *view);

protected:
    bool viewportEvent(QEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    QString captionOf(int logicalIndex) const;
    bool captionFits(int logicalIndex) const;
    // The header's palette with captions in the button text colour. Made once per palette: the
    // style caches painted sections by the palette's key, and a palette changed at every paint
    // would fill that cache with sections never painted again.
    const QPalette &captionPalette(const QPalette &palette) const;

    mutable QPalette m_captionPalette;
    mutable qint64 m_captionPaletteSource = 0; // the key of the palette it was made from
};
