#pragma once

#include "secondary_window.h"

#include <QIcon>
#include <QList>

class CommandSender;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Light yellow, as both arena dialogs are.
inline const QColor kArenaDialogYellow(255, 255, 160);

// Creates a private arena below the current vector.
class TCreatePrivateArenaForm : public SecondaryWindow {
    Q_OBJECT

public:
    // The arena's icon, by its place in the icons given.
    enum class Icon { Open, Locked };

    // icons: the open arena and the same with a padlock, 48 by 48.
    TCreatePrivateArenaForm(CommandSender &sender, QList<QPixmap> icons, const ErrorGuard &guard,
                            QWidget *owner);

    // Locked while a password is typed.
    Icon shownIcon() const { return m_shownIcon; }

    QLabel *IconImage;
    QComboBox *MaximumPlayersComboBox;
    QLineEdit *DescriptionEdit;
    QLineEdit *PasswordEdit;
    QPushButton *cancelButton; // "Cancel"
    QPushButton *createButton; // "Create"

private:
    void PasswordEditChange();
    void createArena();

    CommandSender &m_sender;
    QList<QPixmap> m_icons;
    Icon m_shownIcon = Icon::Open;
};

// Tells the engine whether the user hosts and how many play at the user's place.
class TSetMyArenaStatusForm : public SecondaryWindow {
    Q_OBJECT

public:
    // images: not hosting, hosting, dedicated host, 16 by 16.
    TSetMyArenaStatusForm(CommandSender &sender, const QPixmap &picture, QList<QIcon> images,
                          const ErrorGuard &guard, QWidget *owner);

    // What the dialog says, as the engine counts: 0 where nothing is chosen.
    int chosenStatus() const;
    int chosenPlayers() const;
    // Shows what the engine reports; a value outside a box's entries leaves it empty.
    void showReported(int status, int players);

    QComboBox *PlayersComboBox;
    QComboBox *ModeComboBoxEx;
    QCheckBox *AutoCheckBox;
    QPushButton *closeButton;     // "Close"
    QPushButton *setStatusButton; // "Set Status"

    // Sends the dialog's values and closes it, as "Set Status" does.
    void sendChosenStatus();

private:
    CommandSender &m_sender;
};
