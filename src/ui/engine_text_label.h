#pragma once

#include <QLabel>
#include <QStringList>

#include <optional>

// A label for a text the engine sends. Its size never follows the text: it asks for the lines
// and the width it is made with, shows what fits in the place its window gives it (one line,
// or wrapped lines at an even height), ends a cut text with "…", and tells the whole text in
// its tool tip. So a QTag of 8 KB or a field of thousands of line breaks neither widens nor
// heightens a window, and costs no more than what fits. Its text() is the whole text, for the
// accessibility tree and the code.
class EngineTextLabel : public QLabel {
    Q_OBJECT

public:
    // A tool tip holds at most this many characters of the text.
    static constexpr int kMostTipCharacters = 1000;

    explicit EngineTextLabel(QWidget *parent, int lines = 1, int hintWidth = 0);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

    // The lines drawn at the label's present size.
    QStringList shownLines() const;
    // What the tool tip tells: the text, where the label cannot show it whole; else nothing.
    QString toolTipText() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Shown {
        QStringList lines;
        bool complete; // the lines are the whole text
    };
    Shown layOut() const;
    Shown layOutAnew() const;
    int lineHeight() const;
    int lineCapacity() const;

    int m_lines;
    int m_hintWidth;
    mutable QFont m_wideFont;
    mutable int m_wideLineHeight = 0;
    struct LaidOut {
        QString text;
        QSize size;
        QFont font;
        Shown shown;
    };
    mutable std::optional<LaidOut> m_laidOut;
};
