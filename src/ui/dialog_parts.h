#pragma once

#include <QIcon>
#include <QList>
#include <QString>

class EngineTextLabel;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The small parts the secondary windows are made of.

// A bold title; plain text, never read as markup.
QLabel *BoldLabel(const QString &text, QWidget *parent);
// A label for what the engine sent, by its component name: plain text, never read as markup,
// and never wider or taller than its window gives it (see EngineTextLabel).
EngineTextLabel *EngineText(const char *name, QWidget *parent, int lines = 1, int hintWidth = 0);
// The same in bold, for a window's title line.
EngineTextLabel *BoldEngineText(const char *name, QWidget *parent);
// The picture of a button with a picture, by what its caption does.
QIcon ButtonGlyph(const QString &caption);
// A button by its component name; a "BitBtn" gets the picture of its caption.
QPushButton *NamedButton(const char *name, const QString &caption, QWidget *parent);
// The buttons at the bottom right: the one that cancels, then the one that confirms.
QHBoxLayout *ButtonRow(QPushButton *cancel, QPushButton *confirm);
// The same for other rows: these at the right in this order, and one of its own (a switch, a
// button apart) at the left where there is one.
QHBoxLayout *ButtonRow(const QList<QWidget *> &atRight, QWidget *atLeft = nullptr);
