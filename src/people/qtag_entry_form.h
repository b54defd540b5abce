#pragma once

#include "secondary_window.h"

class QLineEdit;
class QPushButton;

// A dialog that asks for one QTag: a bold title, what to type, a note, the box, and "Close"
// beside the button that confirms (Enter presses it). Closing keeps what was typed; what the
// confirming button does is the dialog's own.
class QTagEntryForm : public SecondaryWindow {
    Q_OBJECT

public:
    struct Texts {
        QString title;
        QString prompt;
        QString note;
        const char *confirmName = nullptr;
        QString confirmCaption;
        // A long note goes above the box, across the whole width under the picture; a short one
        // under the box.
        bool longNote = false;
    };

    QTagEntryForm(const WindowLook &look, const Texts &texts, QSize designedSize,
                  const ErrorGuard &guard, QWidget *owner);

    QLineEdit *QTagEdit;
    QPushButton *CloseBitBtn;

protected:
    QPushButton *confirmButton() const { return m_confirm; }
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *m_confirm;
};
