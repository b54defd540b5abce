#pragma once

#include "action_table.h"
#include "field_reader.h"
#include "on_demand_window.h"
#include "qtag_entry_form.h"
#include "room_interfaces.h"
#include "secondary_window.h"
#include "subsystem.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <array>
#include <chrono>
#include <functional>

class ChatLineSink;
class CommandSender;
class ContactListModel;
class EngineStatus;
class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeView;

// The contact list window's own actions, in the order of its tool bar.
enum class ContactAction {
    AddToContactList,
    DeleteContactList,
    UserInfo,
    SendPM,
    GoToVector,
    InviteRoom,
    Refresh,
};
inline constexpr int kContactActionCount = int(ContactAction::Refresh) + 1;

// What the contact list's enabling rules look at.
struct ContactListState {
    bool attached = false;
    bool selected = false;
    bool online = false;
};
// Each of the contact list's actions, with whether it may run.
std::array<Enabling<ContactAction>, kContactActionCount>
EnablingRules(const ContactListState &state);

// The text of the question before a contact is removed.
QString DeleteContactQuestion(const QString &qtag);

// The user's contacts as the engine keeps them, with their online state and where they are.
class TContactListForm : public SecondaryWindow {
    Q_OBJECT

public:
    TContactListForm(ContactListModel &rows, const ErrorGuard &guard, QWidget *owner);

    QAction *action(ContactAction id) const { return m_actions->action(id); }
    ActionTable &actions() const { return *m_actions; }
    // Brings the window up unless the user asked it not to or it shows already.
    void autoShow();

    QTreeView *ContactListView;
    QMenu *ContextMenu; // the tool bar's actions at the list
    QCheckBox *AutoShowCheckBox;
    QPushButton *closeButton; // "Close"

private:
    ActionTable *m_actions;
};

// Asks for the QTag of a new contact.
class TAddContactForm : public QTagEntryForm {
    Q_OBJECT

public:
    TAddContactForm(CommandSender &sender, const ErrorGuard &guard, QWidget *owner);

    QPushButton *AddContactBitBtn;

private:
    void sendNewContact();

    CommandSender &m_sender;
};

// The contact list: the engine's five contact messages, the two windows, their actions, and
// who is online for the private messages.
class ContactList : public QObject, public Subsystem, public ContactDirectory {
    Q_OBJECT

public:
    struct Collaborators {
        CommandSender *sender = nullptr;
        const EngineStatus *engine = nullptr;
        ChatLineSink *chat = nullptr;
        ProfileOpener *profiles = nullptr;
        YesNoPrompt *prompt = nullptr;
        const ErrorGuard *guard = nullptr;
    };

    explicit ContactList(const Collaborators &with, QObject *parent = nullptr);

    QList<StartWindowFactory> windowsAtStart() override;
    void registerHandlers(MessageDispatcher &dispatcher) override;
    void bindActions(ActionTable &actions) override;

    bool IsContactOnline(const QString &qtag) const override;
    bool ContactListResetPending() const { return m_resetPending; }
    // The engine reports its whole state again: the next contact starts the list afresh.
    void setContactListResetPending() { m_resetPending = true; }

    ContactListModel &rows() const { return *m_rows; }
    TContactListForm &contactListForm() const { return *m_form; }
    TAddContactForm &addContactForm() const { return *m_addForm; }

    // The contact list window's actions; runs only while enabled.
    void execute(ContactAction id);
    void updateEnabling();
    // What SendPM and InviteRoom do; set by the subsystems that give them meaning.
    void setHandler(ContactAction id, std::function<void(const QString &qtag)> handler);
    // How long the list counts as filling after its last ADD_CONTACT or status report.
    void setFillPause(std::chrono::milliseconds pause) { m_fillPause = pause; }
    bool filling() const { return m_filling.isActive(); }

signals:
    // A contact came online, as the chat pane says with "… is Online.".
    // A contact came online; not sent for the contacts already online when the list fills.
    void contactCameOnline(const QString &qtag);

private:
    void addContact(FieldReader reader);
    void contactOnline(FieldReader reader, bool online);
    void contactPing(FieldReader reader);
    void removeContact(FieldReader reader);
    void bindFormActions(ActionTable &actions);
    void goOnline(struct ContactRow *row);
    ContactListState state() const;
    struct ContactRow *selectedRow() const;

    Collaborators m_with;
    ContactListModel *m_rows;
    OnDemandWindow<TContactListForm> m_form;
    OnDemandWindow<TAddContactForm> m_addForm;
    bool m_resetPending = false;
    std::array<std::function<void(const QString &)>, kContactActionCount> m_handlers;
    // The engine lists the contacts, then says who is online: that is the list's state, not
    // news, at every login.
    void stillFilling();
    void fillPauseEnded();
    QTimer m_filling;
    std::chrono::milliseconds m_fillPause{1500};
    // Since the last contact or status report: a burst of thousands restarts no timer.
    QElapsedTimer m_sinceFillReport;
};
