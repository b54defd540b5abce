#include "line_breaks.h"

#include <algorithm>

bool IsLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

QString WithLineFeeds(QString text)
{
    if (std::none_of(text.cbegin(), text.cend(),
                     [](QChar c) { return c != u'\n' && IsLineBreak(c); }))
        return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar &c : text) {
        if (IsLineBreak(c))
            c = u'\n';
    }
    return text;
}

QString OnOneLine(const QString &text)
{
    QString line = WithLineFeeds(text);
    line.replace(u'\n', u' ');
    return line;
}

namespace {

bool isMark(char32_t c)
{
    // No combining mark comes before U+0300: most text needs no look-up.
    if (c < 0x300)
        return false;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

} // namespace

QString WithFewMarks(const QString &text)
{
    QString shown;
    int marks = 0;
    bool dropped = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t point = c.unicode();
        qsizetype length = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            point = QChar::surrogateToUcs4(c, text[i + 1]);
            length = 2;
        }
        if (!isMark(point))
            marks = 0;
        else if (++marks > kMostMarksPerCharacter) {
            if (!dropped) {
                shown = text.first(i);
                shown.reserve(text.size());
                dropped = true;
            }
            i += length - 1;
            continue;
        }
        if (dropped)
            shown.append(text.constData() + i, length);
        i += length - 1;
    }
    return dropped ? shown : text;
}

namespace {

// Chinese and Japanese characters, between which a row may break.
bool isIdeographic(char16_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFF60);
}

} // namespace

bool HasUnbrokenRun(QStringView text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() || isIdeographic(c.unicode()) ? 0 : run + 1;
        if (run > kLongestUnbrokenRun)
            return true;
    }
    return false;
}
