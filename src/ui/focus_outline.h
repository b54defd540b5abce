#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

class QWidget;

// The colour of the frame, fixed so that it shows on the pale windows and the white panes alike.
inline const QColor kFocusOutlineColour(0, 60, 170);

// A frame round whichever list, tree or text pane has the keyboard. The style marks at most the
// current row of a view, and nothing where the view is empty or the pane is read-only, so a user
// who moves with Tab could not see where the keys go.
class FocusOutline : public QObject {
    Q_OBJECT

public:
    explicit FocusOutline(QObject *parent = nullptr);

private:
    void follow(QWidget *focused);

    QPointer<QWidget> m_frame;
};
