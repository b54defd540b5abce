#pragma once

#include <QPlainTextDocumentLayout>

class QPlainTextEdit;

// The layout of a pane whose every line stands at one height, whatever script it holds: a line
// with Japanese, drawn from a taller fallback font, keeps the spacing of the Latin lines around
// it. Every line's baseline stands at the same depth of its row.
class EvenLinesLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit EvenLinesLayout(QTextDocument *document);

    // The height of every line: the tallest that the pane's font, or its fallback for Japanese,
    // draws.
    qreal lineHeight() const { return m_lineHeight; }
    void fitTo(const QFont &font);

    QRectF blockBoundingRect(const QTextBlock &block) const override;

private:
    qreal m_lineHeight = 0;
    qreal m_baseline = 0;
};

// Gives the pane even lines, and keeps them when its font changes.
void KeepLinesEven(QPlainTextEdit *pane);
