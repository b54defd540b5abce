#pragma once

#include <QFont>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>

#include <algorithm>
#include <deque>

class QPlainTextEdit;

// Keeps the shaped glyphs of the newest few long lines of a pane. A text layout lets them go
// once it has laid a line out, so the caret, the scrolling and every paint would shape a line of
// kilobytes again; the older long lines let theirs go and are laid out again when shown.
class LongLineGlyphs {
public:
    // Lines at least this long keep their glyphs: shaping them costs more than a repaint.
    static constexpr int kLongLine = 1000;
    static constexpr size_t kLinesKept = 16;

    // Before the block is laid out.
    void keep(const QTextBlock &block);

private:
    std::deque<QTextBlock> m_kept; // oldest first
};

// The layout of a pane whose every line stands at one height, whatever script it holds: a line
// with Japanese, drawn from a taller fallback font, keeps the spacing of the Latin lines around
// it. Every line's baseline stands at the same depth of its row. The rows a long line wraps into
// are indented, so none of them can pass for a line of its own.
class EvenLinesLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit EvenLinesLayout(QTextDocument *document);

    // The height of every line: the tallest that the pane's font, or its fallback for Japanese,
    // draws.
    qreal lineHeight() const;
    // How far the wrapped rows of a line stand in, in a pane of the given width.
    qreal wrapIndent(qreal width) const { return std::min(lineHeight(), width / 2); }
    // Measured when a line is first laid out: the Japanese sample opens a font of its own,
    // which a pane that shows nothing yet need not pay for.
    void fitTo(const QFont &font);

    QRectF blockBoundingRect(const QTextBlock &block) const override;

private:
    void measure() const;
    // Lays the block out in rows of the width, the wrapped ones indented.
    void layOut(const QTextBlock &block, qreal width) const;

    QFont m_font;
    mutable bool m_measured = false;
    mutable qreal m_lineHeight = 0;
    mutable qreal m_baseline = 0;
    mutable LongLineGlyphs m_glyphs;
};

// Gives the pane even lines, keeps them when its font changes, and paints each in its own box.
void KeepLinesEven(QPlainTextEdit *pane);
