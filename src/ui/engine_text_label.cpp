#include "engine_text_label.h"

#include "line_breaks.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

const QChar kEllipsis(0x2026);

// The text's lines one after the other, each run of line breaks one break, taken only as far
// as they are asked for: a text of thousands of breaks costs what is shown of it.
class Paragraphs {
public:
    explicit Paragraphs(const QString &text)
        : m_text(text)
    {
        skipBreaks();
    }

    bool atEnd() const { return m_at >= m_text.size(); }
    // The next line, at most `limit` characters of it; what is left of a longer one is skipped.
    QString next(qsizetype limit, bool *cut)
    {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && !IsLineBreak(m_text[m_at]))
            ++m_at;
        *cut = m_at - start > limit;
        const QString line = m_text.sliced(start, std::min(m_at - start, limit));
        skipBreaks();
        return line;
    }

private:
    void skipBreaks()
    {
        while (m_at < m_text.size() && IsLineBreak(m_text[m_at]))
            ++m_at;
    }

    const QString &m_text;
    qsizetype m_at = 0;
};

QString onOneLine(const QString &text, qsizetype limit, bool *cut)
{
    QString line;
    Paragraphs paragraphs(text);
    *cut = false;
    while (!paragraphs.atEnd() && line.size() < limit) {
        if (!line.isEmpty())
            line += u' ';
        bool paragraphCut = false;
        line += paragraphs.next(limit - line.size(), &paragraphCut);
        *cut = paragraphCut;
    }
    *cut = *cut || !paragraphs.atEnd();
    return line;
}

// Ends a line of text that goes on past the label with "…", within width.
QString endedAsCut(const QFontMetrics &metrics, const QString &line, int width)
{
    const QString marked = line + kEllipsis;
    if (metrics.horizontalAdvance(marked) <= width)
        return marked;
    return metrics.elidedText(marked, Qt::ElideRight, width);
}

} // namespace

EngineTextLabel::EngineTextLabel(QWidget *parent, int lines, int hintWidth)
    : QLabel(parent)
    , m_lines(std::max(1, lines))
    , m_hintWidth(hintWidth)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize EngineTextLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return {m_hintWidth + margins.left() + margins.right(),
            m_lines * std::max(fontMetrics().lineSpacing(), fontMetrics().height()) +
                margins.top() + margins.bottom()};
}

QSize EngineTextLabel::minimumSizeHint() const
{
    return sizeHint();
}

int EngineTextLabel::lineHeight() const
{
    // Japanese comes from a fallback font with taller lines; a text that holds any gets that
    // height on every line, so its lines stay even and never overlap.
    // Some fonts (Tahoma among them) have lines closer than their glyphs are high.
    const int latin = std::max(fontMetrics().lineSpacing(), fontMetrics().height());
    const QString whole = text();
    const bool wide =
        std::any_of(whole.cbegin(), whole.cend(), [](QChar c) { return c.unicode() >= 0x2E80; });
    if (!wide)
        return std::max(1, latin);
    if (m_wideFont != font()) {
        QTextLayout layout(QStringLiteral("\u6F22\u3042\u30A2"), font());
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        m_wideFont = font();
        m_wideLineHeight = int(std::ceil(line.height()));
    }
    return std::max({1, latin, m_wideLineHeight});
}

int EngineTextLabel::lineCapacity() const
{
    return std::clamp(contentsRect().height() / lineHeight(), 1, m_lines);
}

QStringList EngineTextLabel::shownLines() const
{
    return layOut().lines;
}

EngineTextLabel::Shown EngineTextLabel::layOut() const
{
    // Painting, the tool tip and the accessibility tree all ask: the text is laid out once for
    // each text, size and font.
    const QString whole = text();
    if (!m_laidOut || m_laidOut->text != whole || m_laidOut->size != contentsRect().size() ||
        m_laidOut->font != font())
        m_laidOut = LaidOut{whole, contentsRect().size(), font(), layOutAnew()};
    return m_laidOut->shown;
}

EngineTextLabel::Shown EngineTextLabel::layOutAnew() const
{
    const QFontMetrics metrics = fontMetrics();
    const int width = std::max(0, contentsRect().width());
    // No glyph is narrower than a pixel but a few marks: twice the width in characters and
    // some more always fills a line.
    const qsizetype lineLimit = 2 * qsizetype(width) + 64;
    const QString whole = WithFewMarks(text());
    if (m_lines == 1) {
        bool cut = false;
        const QString line = onOneLine(whole, lineLimit, &cut);
        if (cut)
            return {{endedAsCut(metrics, line, width)}, false};
        const QString elided = metrics.elidedText(line, Qt::ElideRight, width);
        return {{elided}, elided == line && line == whole};
    }

    Shown shown{{}, true};
    const int capacity = lineCapacity();
    Paragraphs paragraphs(whole);
    while (!paragraphs.atEnd() && shown.lines.size() < capacity) {
        bool paragraphCut = false;
        const qsizetype room = lineLimit * (capacity - shown.lines.size());
        const QString paragraph = paragraphs.next(room, &paragraphCut);
        shown.complete = shown.complete && !paragraphCut;
        QTextLayout layout(paragraph, font());
        // A word wider than the label, a long QTag, breaks where it must; a run with nowhere to
        // break, anywhere at once.
        QTextOption option;
        option.setWrapMode(HasUnbrokenRun(paragraph) ? QTextOption::WrapAnywhere
                                                     : QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const QString piece = paragraph.sliced(line.textStart(), line.textLength());
            const bool moreFollows = line.textStart() + line.textLength() < paragraph.size() ||
                                     paragraphCut || !paragraphs.atEnd();
            if (shown.lines.size() + 1 == capacity && moreFollows) {
                shown.lines.append(endedAsCut(metrics, paragraph.sliced(line.textStart()), width));
                shown.complete = false;
                break;
            }
            shown.lines.append(piece.trimmed());
            // A word wider than the label is cut at its edge.
            shown.complete = shown.complete && line.naturalTextWidth() <= width;
        }
        layout.endLayout();
    }
    shown.complete = shown.complete && paragraphs.atEnd();
    return shown;
}

QString EngineTextLabel::toolTipText() const
{
    if (layOut().complete)
        return {};
    bool cut = false;
    const QString whole = WithFewMarks(onOneLine(text(), kMostTipCharacters, &cut));
    return cut ? whole + kEllipsis : whole;
}

namespace {

// A run without a break point, a long QTag or a word of the engine's, would make the tip wider
// than the screen: a zero-width space now and then lets it wrap there.
QString WithBreakPoints(const QString &text)
{
    constexpr int kLongestRun = 40;
    QString broken;
    broken.reserve(text.size() + text.size() / kLongestRun);
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        run = c.isSpace() ? 0 : run + 1;
        broken += c;
        if (run >= kLongestRun && !c.isHighSurrogate()) {
            broken += QChar(0x200B);
            run = 0;
        }
    }
    return broken;
}

} // namespace

bool EngineTextLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const QString tip = toolTipText();
        if (tip.isEmpty())
            QToolTip::hideText();
        else // As markup the engine's text could make the tip read a local file.
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                               Qt::convertFromPlainText(WithBreakPoints(tip), Qt::WhiteSpaceNormal),
                               this);
        return true;
    }
    return QLabel::event(event);
}

void EngineTextLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect box = contentsRect();
    const int spacing = lineHeight();
    const QStringList lines = shownLines();
    // One line alone follows the label's vertical alignment; wrapped lines start at the top,
    // all at one height whatever script they hold.
    int top = box.top();
    if (lines.size() == 1 && m_lines == 1) {
        if (alignment() & Qt::AlignVCenter)
            top += (box.height() - spacing) / 2;
        else if (alignment() & Qt::AlignBottom)
            top = box.bottom() + 1 - spacing;
    }
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    for (const QString &line : lines) {
        painter.drawText(QRect(box.left(), top, box.width(), spacing),
                         int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), line);
        top += spacing;
    }
}
