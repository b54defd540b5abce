#pragma once

#include <QString>
#include <QStringView>

// A character that ends a line somewhere: in a text control, an editor or a viewer of the log.
// CR, LF, VT, FF, NEL, and Unicode's line and paragraph separators.
bool IsLineBreak(QChar c);
// Every line break of the text (CR LF, or any one of the above) as one LF.
QString WithLineFeeds(QString text);
// The text's lines joined by a blank, for a place that shows one line.
QString OnOneLine(const QString &text);

// Combining marks shown on one character at most; past them a pile of marks would stall the
// layout and cover the rows around it, and no script needs more.
constexpr int kMostMarksPerCharacter = 4;
// The text for showing: each character with kMostMarksPerCharacter combining marks at most.
QString WithFewMarks(const QString &text);

// Longer runs without a place to break a row are wrapped anywhere: word wrapping looks for a
// break point across the whole run again for every row it fills, so a word of kilobytes costs
// its square.
constexpr qsizetype kLongestUnbrokenRun = 64;
// Whether the text holds a run of more than kLongestUnbrokenRun characters with no blank and no
// ideograph (between which rows may break).
bool HasUnbrokenRun(QStringView text);
