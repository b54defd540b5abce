#pragma once

#include "turn_end_call.h"

#include <QFont>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>

#include <algorithm>
#include <deque>

class QPlainTextEdit;

// Keeps the shaped glyphs of the long lines a pane used lately. A text layout lets them go once
// it has laid a line out, so the caret, the scrolling and every paint would shape a line of
// kilobytes again. The lines used in this turn of the event loop or the last all keep theirs,
// however many the pane shows; of the others, the most recently used few; the rest let theirs go
// and are laid out again when shown.
class LongLineGlyphs {
public:
    // Lines at least this long keep their glyphs: shaping them costs more than a repaint.
    static constexpr int kLongLine = 1000;
    static constexpr size_t kLinesKept = 16;

    // Whenever the block's place is asked for, before it is laid out.
    void use(const QTextBlock &block);

private:
    struct Kept {
        QTextBlock block;
        quint64 turn; // when it was last used
    };

    void letUnusedGo();

    std::deque<Kept> m_kept; // least recently used first
    quint64 m_turn = 0;      // turns of the event loop in which long lines were used
    TurnEndCall m_turnEnd{[this] { ++m_turn; }};
};

// The plain layout of a pane that grows at its end. A line added after the last one leaves the
// last one laid out as it was (its text is the same), and the long lines used lately keep their
// shaped glyphs: a pane draws every visible line whole, on every paint.
class GrowingPaneLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit GrowingPaneLayout(QTextDocument *document)
        : QPlainTextDocumentLayout(document)
    {}

    QRectF blockBoundingRect(const QTextBlock &block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    // Before the block is laid out or its place is read.
    void useGlyphsOf(const QTextBlock &block) const { m_glyphs.use(block); }

private:
    mutable LongLineGlyphs m_glyphs;
};

// The layout of a pane whose every line stands at one height, whatever script it holds: a line
// with Japanese, drawn from a taller fallback font, keeps the spacing of the Latin lines around
// it. Every line's baseline stands at the same depth of its row. The rows a long line wraps into
// are indented, so none of them can pass for a line of its own.
class EvenLinesLayout : public GrowingPaneLayout {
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
};

// Gives the pane even lines, keeps them when its font changes, and paints each in its own box.
void KeepLinesEven(QPlainTextEdit *pane);
// Gives the pane a layout whose long lines are shaped once, not on every paint and caret move.
void KeepLongLinesShaped(QPlainTextEdit *pane);
