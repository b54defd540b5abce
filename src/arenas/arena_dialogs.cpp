/*
 * Builds the two arena dialogs and turns their choices into engine commands. The create dialog
 * switches its icon between open and locked as the password box fills or empties. On Create it
 * sends the player limit, description and password, then closes. The status dialog maps its two
 * boxes to the engine's counting, where the first entry is 1 and an empty box is 0. It shows
 * engine reports through showReported, and sendChosenStatus sends the boxes' values and closes,
 * both from the Set Status button and from outside the dialog.
 */
#include "arena_dialogs.h"

#include "commands.h"
#include "dialog_parts.h"
#include "link_interfaces.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TCreatePrivateArenaForm::TCreatePrivateArenaForm(CommandSender &sender, QList<QPixmap> icons,
                                                 const ErrorGuard &guard, QWidget *owner)
    : SecondaryWindow({.name = "CreatePrivateArenaForm",
                       .caption = QStringLiteral("Create a Private Arena.."),
                       .background = kArenaDialogYellow},
                      guard, owner, Qt::MSWindowsFixedSizeDialogHint)
    , m_sender(sender)
    , m_icons(std::move(icons))
{
    IconImage = new QLabel(this);
    IconImage->setObjectName(QStringLiteral("IconImage"));
    IconImage->setFixedSize(48, 48);
    // Starts on the open icon, as m_shownIcon does; QList::value gives an empty pixmap where fewer
    // icons were given than the enum counts.
    IconImage->setPixmap(m_icons.value(int(m_shownIcon)));
    IconImage->setAccessibleName(
        QCoreApplication::translate("TCreatePrivateArenaForm", "アリーナのアイコン"));

    MaximumPlayersComboBox = new QComboBox(this);
    MaximumPlayersComboBox->setObjectName(QStringLiteral("MaximumPlayersComboBox"));
    MaximumPlayersComboBox->addItem(QStringLiteral("Unlimited"));
    // Unlimited sits at index 0 and entry n reads n people, so the box's index is the limit
    // itself: "5 people" is index 5 and goes to the engine as 5.
    for (int people = 1; people <= 32; ++people)
        MaximumPlayersComboBox->addItem(QStringLiteral("%1 people").arg(people));
    MaximumPlayersComboBox->setCurrentIndex(0);
    MaximumPlayersComboBox->setAccessibleName(QStringLiteral("Maximum Players"));
    DescriptionEdit = new QLineEdit(this);
    DescriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
    PasswordEdit = new QLineEdit(this);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    PasswordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    cancelButton = NamedButton("BitBtn1", QStringLiteral("Cancel"), this);
    createButton = NamedButton("BitBtn2", QStringLiteral("Create"), this);
    createButton->setDefault(true);

    auto *header = new QHBoxLayout;
    header->addWidget(IconImage, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->addWidget(BoldLabel(QStringLiteral("Create a Private Arena.."), this));
    auto *hint = new QLabel(
        QStringLiteral("Select your arena options, then press the green button to create."), this);
    hint->setWordWrap(true);
    titles->addWidget(hint);
    header->addLayout(titles, 1);
    body()->addLayout(header);
    auto *fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    fields->setVerticalSpacing(4);
    // The casts give all three pairs one type, so the braced list deduces as a single initializer
    // list despite holding a combo box and line edits.
    for (auto [caption, field] :
         {std::pair{QStringLiteral("Maximum Players"),
                    static_cast<QWidget *>(MaximumPlayersComboBox)},
          std::pair{QStringLiteral("Description"), static_cast<QWidget *>(DescriptionEdit)},
          std::pair{QStringLiteral("Password(optional)"), static_cast<QWidget *>(PasswordEdit)}}) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        // Each caption beside its box: stacked, they leave the hint no room for a second line
        // where the desktop's font is wider than Tahoma.
        fields->addRow(label, field);
    }
    body()->addLayout(fields);
    body()->addStretch();
    body()->addLayout(ButtonRow(cancelButton, createButton));
    setDesignedSize(QSize(390, 205));

    connect(PasswordEdit, &QLineEdit::textChanged, this,
            m_guard.slot([this] { PasswordEditChange(); }));
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    onClicked(createButton, [this] { createArena(); });
}

void TCreatePrivateArenaForm::PasswordEditChange()
{
    // Any text at all, even one character, shows the padlock; clearing the box brings the open
    // icon back on the same textChanged signal.
    m_shownIcon = PasswordEdit->text().isEmpty() ? Icon::Open : Icon::Locked;
    IconImage->setPixmap(m_icons.value(int(m_shownIcon)));
}

void TCreatePrivateArenaForm::createArena()
{
    // The limit goes as the box index, 0 for Unlimited, with description and password as typed;
    // accept closes the dialog only after the command has been handed to the sender.
    m_sender.SendCommand(Command::CreateVector(MaximumPlayersComboBox->currentIndex(),
                                               DescriptionEdit->text(), PasswordEdit->text()));
    accept();
}

TSetMyArenaStatusForm::TSetMyArenaStatusForm(CommandSender &sender, const QPixmap &picture,
                                             QList<QIcon> images, const ErrorGuard &guard,
                                             QWidget *owner)
    : SecondaryWindow({.name = "SetMyArenaStatusForm",
                       .caption = QStringLiteral("Set my Arena Status.."),
                       .background = kArenaDialogYellow,
                       .picture = picture,
                       .pictureSize = 46},
                      guard, owner, Qt::MSWindowsFixedSizeDialogHint)
    , m_sender(sender)
{
    PlayersComboBox = new QComboBox(this);
    PlayersComboBox->setObjectName(QStringLiteral("PlayersComboBox"));
    PlayersComboBox->addItem(QStringLiteral("Just me"));
    // Index 0 is "Just me" and index k reads k+1 people, so chosenPlayers adds one: "4 people" at
    // index 3 gives 4.
    for (int people = 2; people <= 8; ++people)
        PlayersComboBox->addItem(QStringLiteral("%1 people").arg(people));
    // Left empty until the user picks or the engine reports, so chosenPlayers gives 0 meanwhile.
    PlayersComboBox->setCurrentIndex(-1);

    ModeComboBoxEx = new QComboBox(this);
    ModeComboBoxEx->setObjectName(QStringLiteral("ModeComboBoxEx"));
    const QStringList modes = {QStringLiteral("No, I'm trying to join."),
                               QStringLiteral("Yes, I'm hosting now."),
                               QStringLiteral("Yes, I'm a dedicated host.")};
    // Icons are matched to modes by position; a shorter images list leaves the remaining entries
    // without an icon.
    for (qsizetype i = 0; i < modes.size(); ++i)
        ModeComboBoxEx->addItem(images.value(i), modes[i]);
    ModeComboBoxEx->setCurrentIndex(-1);

    AutoCheckBox =
        new QCheckBox(QCoreApplication::translate("TSetMyArenaStatusForm", "自動設定"), this);
    AutoCheckBox->setObjectName(QStringLiteral("AutoCheckBox"));
    closeButton = NamedButton("BitBtn1", QStringLiteral("Close"), this);
    setStatusButton = NamedButton("BitBtn2", QStringLiteral("Set Status"), this);
    setStatusButton->setDefault(true);

    body()->addWidget(BoldLabel(QStringLiteral("Set my Arena Status.."), this));
    auto *hint = new QLabel(
        QStringLiteral("Make other users aware of your status while in Arena mode."), this);
    hint->setWordWrap(true);
    body()->addWidget(hint);
    // Both fields are combo boxes, so unlike the create dialog the pairs share a type without
    // casts.
    for (auto [caption, box] :
         {std::pair{QStringLiteral("How many players are here?"), PlayersComboBox},
          std::pair{QStringLiteral("Am I hosting?"), ModeComboBoxEx}}) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        box->setAccessibleName(caption);
        // Each question beside its answer, under the picture: stacked, they would not fit.
        auto *row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(box, 1);
        wide()->addLayout(row);
    }
    wide()->addLayout(ButtonRow({closeButton, setStatusButton}, AutoCheckBox));
    setDesignedSize(QSize(269, 169));

    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    onClicked(setStatusButton, [this] { sendChosenStatus(); });
}

int TSetMyArenaStatusForm::chosenStatus() const
{
    return ModeComboBoxEx->currentIndex() + 1;
}

int TSetMyArenaStatusForm::chosenPlayers() const
{
    return PlayersComboBox->currentIndex() + 1;
}

void TSetMyArenaStatusForm::showReported(int status, int players)
{
    const auto select = [](QComboBox *box, qint64 index) {
        // Anything outside 0 to count-1 clears the box rather than keeping the earlier choice.
        box->setCurrentIndex(index >= 0 && index < box->count() ? int(index) : -1);
    };
    // Subtracting in 64 bits keeps the int minimum from wrapping: players 3 selects index 2, "3
    // people", while players 0 or 20 leave the box empty.
    select(PlayersComboBox, qint64(players) - 1);
    select(ModeComboBoxEx, qint64(status) - 1);
}

void TSetMyArenaStatusForm::sendChosenStatus()
{
    // Sends whatever the boxes show, 0 for an empty one, and accepts whether or not the values
    // changed.
    m_sender.SendCommand(Command::ArenaStatus(chosenStatus(), chosenPlayers()));
    accept();
}
