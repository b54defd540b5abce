/*
 * Factory functions for the widgets the secondary windows are built from. Each widget gets the
 * given parent, which owns it. Names become objectName, so other code can find the widgets by
 * their component names.
 */
#include "dialog_parts.h"

#include "engine_text_label.h"
#include "pictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

QLabel *BoldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text keeps a caption holding "<" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

EngineTextLabel *EngineText(const char *name, QWidget *parent, int lines, int hintWidth)
{
    auto *label = new EngineTextLabel(parent, lines, hintWidth);
    // The name is a C string, stored as the objectName other code looks the widget up by.
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

EngineTextLabel *BoldEngineText(const char *name, QWidget *parent)
{
    // Uses one line and a hint width of 0.
    EngineTextLabel *label = EngineText(name, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QIcon ButtonGlyph(const QString &caption)
{
    using namespace Picture;
    const QColor green(40, 160, 60);
    const QColor red(200, 40, 40);
    // Captions are compared exactly and case-sensitively. "Close" and "Cancel" get a red cross and
    // "Refrash" the refresh picture. Every other caption, the empty one included, gets the green
    // tick.
    if (caption == u"Close" || caption == u"Cancel")
        return PaintedIcon([red](QPainter &p) { cross(p, QRectF(2, 2, 12, 12), red); });
    if (caption == u"Refrash")
        return PaintedIcon([](QPainter &p) { refresh(p, QRectF(0, 0, 16, 16)); });
    return PaintedIcon([green](QPainter &p) { checkMark(p, QRectF(1, 1, 14, 14), green); });
}

QPushButton *NamedButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // The windows' "BitBtn" buttons are buttons with a picture: a green tick where they confirm,
    // a red cross where they close or cancel.
    if (QByteArrayView(name).contains("BitBtn"))
        button->setIcon(ButtonGlyph(caption));
    return button;
}

QHBoxLayout *ButtonRow(QPushButton *cancel, QPushButton *confirm)
{
    // Puts cancel and then confirm at the right, with nothing at the left.
    return ButtonRow({cancel, confirm});
}

QHBoxLayout *ButtonRow(const QList<QWidget *> &atRight, QWidget *atLeft)
{
    // The layout has no parent; the caller must add it to a layout or a widget.
    auto *row = new QHBoxLayout;
    if (atLeft)
        row->addWidget(atLeft);
    // The stretch pushes every atRight widget to the right edge, and atLeft stays at the left.
    row->addStretch();
    for (QWidget *button : atRight)
        row->addWidget(button);
    return row;
}
