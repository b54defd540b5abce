#include "dialog_parts.h"

#include "engine_text_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

QLabel *BoldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

EngineTextLabel *EngineText(const char *name, QWidget *parent, int lines, int hintWidth)
{
    auto *label = new EngineTextLabel(parent, lines, hintWidth);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

EngineTextLabel *BoldEngineText(const char *name, QWidget *parent)
{
    EngineTextLabel *label = EngineText(name, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QPushButton *NamedButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QHBoxLayout *ButtonRow(QPushButton *cancel, QPushButton *confirm)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(confirm);
    return row;
}
