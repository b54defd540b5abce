#pragma once

#include <QPlainTextDocumentLayout>

#include <algorithm>

class QPlainTextEdit;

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
    qreal lineHeight() const { return m_lineHeight; }
    // How far the wrapped rows of a line stand in, in a pane of the given width.
    qreal wrapIndent(qreal width) const { return std::min(m_lineHeight, width / 2); }
    void fitTo(const QFont &font);

    QRectF blockBoundingRect(const QTextBlock &block) const override;

private:
    void indentWrappedRows(const QTextBlock &block) const;

    qreal m_lineHeight = 0;
    qreal m_baseline = 0;
};

// Gives the pane even lines, keeps them when its font changes, and paints each in its own box.
void KeepLinesEven(QPlainTextEdit *pane);
