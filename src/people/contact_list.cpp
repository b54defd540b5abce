/*
 * Builds the contact list window and the add-contact dialog, and keeps the ContactListModel in
 * step with the engine's add, online, offline, ping and remove messages. The windows are built on
 * first use through the OnDemandWindow factories in windowsAtStart(). Each tool bar action runs a
 * handler taken from m_handlers at the moment it fires, given the selected contact's QTag.
 * Enabling comes from EnablingRules over state(), recomputed before the context menu opens and
 * whenever the event loop is about to wait. The m_filling timer marks the burst of reports that
 * follows a login, during which contacts going online fill the list rather than raising
 * contactCameOnline.
 */
#include "contact_list.h"

#include "action_table.h"
#include "chat_line_sink.h"
#include "commands.h"
#include "contact_list_model.h"
#include "dialog_parts.h"
#include "eliding_header_view.h"
#include "item_view_keys.h"
#include "link_interfaces.h"
#include "message_dispatcher.h"
#include "people_images.h"
#include "split_text.h"
#include "tool_bars.h"
#include "wire_text.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringBuilder>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// One row per tool bar action. Captions and names are used verbatim; hints go through translation
// under the TContactListForm context.
struct ContactActionDefinition {
    const char *name;
    const char *caption;
    const char *hint;
    QKeySequence::StandardKey standardKey;
    const char *keys; // where no standard key fits
};

// In the order of ContactAction and of the tool bar.
constexpr ContactActionDefinition kContactActions[kContactActionCount] = {
    {"AddToContactListAction", "Add To ContactList",
     QT_TRANSLATE_NOOP("TContactListForm", "新たにコンタクトリストに追加します."),
     QKeySequence::UnknownKey, "Ins"},
    {"DeleteContactListAction", "Delete Contact List",
     QT_TRANSLATE_NOOP("TContactListForm", "コンタクトリストから削除します."), QKeySequence::Delete,
     ""},
    {"UserInfoAction", "User Info", "User Info", QKeySequence::UnknownKey, "Ctrl+I"},
    {"SendPMAction", "Send PM", "Send PM", QKeySequence::UnknownKey, "Ctrl+M"},
    {"GoToVectorAction", "GoToVector", "Go to Vector", QKeySequence::UnknownKey, "Ctrl+G"},
    {"InviteRoomAction", "Invite Room", "", QKeySequence::UnknownKey, "Ctrl+Shift+I"},
    {"RefreshAction", "Refrash", "", QKeySequence::Refresh, ""},
};

} // namespace

std::array<Enabling<ContactAction>, kContactActionCount>
EnablingRules(const ContactListState &state)
{
    using enum ContactAction;
    // A selected contact counts only while the engine is attached. Example: attached, selected and
    // offline enables add, delete, user info, send PM and refresh, but not go-to-vector or invite.
    const bool onContact = state.attached && state.selected;
    return {{
        {AddToContactList, state.attached},
        {DeleteContactList, onContact},
        {UserInfo, onContact},
        {SendPM, onContact},
        {GoToVector, onContact && state.online},
        {InviteRoom, onContact && state.online},
        {Refresh, state.attached},
    }};
}

QString DeleteContactQuestion(const QString &qtag)
{
    // The QTag appears twice, once in the title line and once in the question, with CRLF line
    // breaks between the parts.
    return QStringLiteral("Delete ") + qtag +
           QStringLiteral("?..\r\n\r\nAre you sure you want to remove ") + qtag +
           QStringLiteral(
               " from your contact list?\r\nIf you choose to remove this contact, you will "
               "appear offline on their contact list, even if you are online.");
}

TContactListForm::TContactListForm(ContactListModel &rows, const ErrorGuard &guard, QWidget *owner)
    : SecondaryWindow({.name = "ContactListForm", .caption = QStringLiteral("Contac List")}, guard,
                      owner)
{
    resize(481, 265);
    const QList<QIcon> images = ContactActionImages();
    QList<QAction *> actions;
    // Entry i takes icon i, definition i and later ContactAction(i), so kContactActions and
    // ContactActionImages must both follow the enum order. images.value(i) gives an empty icon if
    // the list runs short.
    for (int i = 0; i < kContactActionCount; ++i) {
        const ContactActionDefinition &definition = kContactActions[i];
        auto *action = new QAction(images.value(i), QString::fromUtf8(definition.caption), this);
        action->setObjectName(QString::fromLatin1(definition.name));
        action->setStatusTip(QCoreApplication::translate("TContactListForm", definition.hint));
        // The key text is parsed only when no standard key is given, so every entry needs one of
        // the two.
        action->setShortcut(definition.standardKey != QKeySequence::UnknownKey
                                ? QKeySequence(definition.standardKey)
                                : QKeySequence(QString::fromLatin1(definition.keys)));
        actions.append(action);
    }
    m_actions = ActionTable::over<ContactAction>(actions, this);
    using enum ContactAction;
    QToolBar *toolBar = BuildToolBar("ActionToolBar1",
                                     {action(AddToContactList), action(DeleteContactList), nullptr,
                                      action(UserInfo), action(SendPM), action(GoToVector),
                                      action(InviteRoom), nullptr, action(Refresh)},
                                     this);

    ContactListView = new QTreeView(this);
    ContactListView->setObjectName(QStringLiteral("ContactListView"));
    ContactListView->setAccessibleName(
        QCoreApplication::translate("TContactListForm", "コンタクト"));
    ElidingHeaderView::installOn(ContactListView);
    ContactListView->setModel(&rows);
    ContactListView->setRootIsDecorated(false);
    ContactListView->setItemsExpandable(false);
    ContactListView->setUniformRowHeights(true);
    ContactListView->setAllColumnsShowFocus(true);
    ContactListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ContactListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ContactListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ContactListView->header()->setSectionsClickable(false); // the list keeps its order
    ContactListView->header()->setStretchLastSection(false);
    // One width per model column, for the five columns ContactListModel declares.
    const int widths[] = {100, 50, 100, 160, 40};
    for (int column = 0; column < 5; ++column)
        ContactListView->header()->resizeSection(column, widths[column]);
    // The tool bar's actions, in the same order, for the keyboard and the mouse alike.
    ContextMenu = new QMenu(ContactListView);
    ContextMenu->setObjectName(QStringLiteral("ContactListContextMenu"));
    ContextMenu->setAccessibleName(
        QCoreApplication::translate("TContactListForm", "コンタクトの操作"));
    // The separators that the tool bar holds become menu separators, so the menu groups its
    // entries as the tool bar does.
    for (QAction *entry : toolBar->actions()) {
        if (entry->isSeparator())
            ContextMenu->addSeparator();
        else
            ContextMenu->addAction(entry);
    }
    UseContextMenu(ContactListView, ContextMenu);

    AutoShowCheckBox =
        new QCheckBox(QCoreApplication::translate("TContactListForm", "自動で表示させない"), this);
    AutoShowCheckBox->setObjectName(QStringLiteral("AutoShowCheckBox"));
    closeButton = NamedButton("BitBtn1", QStringLiteral("Close"), this);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    body()->addWidget(toolBar);
    body()->addWidget(ContactListView, 1);
    body()->addLayout(ButtonRow({closeButton}, AutoShowCheckBox));
}

void TContactListForm::autoShow()
{
    // A checked box keeps reports from popping the window up; a window already shown is left where
    // it is.
    if (!AutoShowCheckBox->isChecked() && !isVisible())
        showUnasked();
}

TAddContactForm::TAddContactForm(CommandSender &sender, const ErrorGuard &guard, QWidget *owner)
    : QTagEntryForm({.name = "AddContactForm",
                     .caption = QStringLiteral("Add a Contact.."),
                     .picture = AddContactPicture(owner ? owner->devicePixelRatioF() : 1.0)},
                    {.title = QStringLiteral("Add a Contact.."),
                     .prompt = QStringLiteral("Enter the QTag of your new contact."),
                     .note = QStringLiteral("Remember that you will not see your new contact's "
                                            "status unless they also add you to their own "
                                            "contact list."),
                     .confirmName = "AddContactBitBtn",
                     .confirmCaption = QStringLiteral("Add Contact")},
                    QSize(254, 166), guard, owner)
    , m_sender(sender)
{
    AddContactBitBtn = confirmButton();
    onClicked(AddContactBitBtn, [this] { sendNewContact(); });
}

void TAddContactForm::sendNewContact()
{
    // An empty QTag sends nothing and leaves the dialog open.
    if (QTagEdit->text().isEmpty())
        return;
    m_sender.SendCommand(Command::AddContact(QTagEdit->text()));
    // Cleared before closing, so the next time the dialog opens it starts empty.
    QTagEdit->clear();
    accept();
}

ContactList::ContactList(const Collaborators &with, QObject *parent)
    : QObject(parent)
    , m_with(with)
    , m_rows(new ContactListModel(ContactListImageList(), this))
{
    m_filling.setSingleShot(true);
    connect(&m_filling, &QTimer::timeout, this, &ContactList::fillPauseEnded);
    using enum ContactAction;
    // SendPM and InviteRoom are left empty here; their actions do nothing until setHandler() fills
    // them.
    m_handlers[size_t(AddToContactList)] = [this](const QString &) { m_addForm->showAndRaise(); };
    m_handlers[size_t(DeleteContactList)] = [this](const QString &qtag) {
        // The QTag is captured by value, so the answer removes the contact that was asked about
        // even if the selection has moved meanwhile.
        m_with.prompt->askYesNo(DeleteContactQuestion(qtag), [this, qtag](bool yes) {
            if (yes)
                m_with.sender->SendCommand(Command::RemoveContact(qtag));
        });
    };
    m_handlers[size_t(UserInfo)] = [this](const QString &qtag) {
        m_with.profiles->OpenProfile(qtag, true);
    };
    m_handlers[size_t(GoToVector)] = [this](const QString &) {
        // The path comes from the selected row rather than from the QTag argument; the enabling
        // rules let this run only with an online contact selected.
        m_with.sender->SendCommand(Command::Vector(selectedRow()->path));
    };
    // Asks for the same state as the main window's Refresh, but keeps the rows.
    m_handlers[size_t(Refresh)] = [this](const QString &) {
        m_with.sender->SendCommand(Command::GetState());
    };
}

QList<StartWindowFactory> ContactList::windowsAtStart()
{
    return {
        m_form.at(StartWindow::ContactList,
                  [this](QWidget *mainWindow) {
                      auto *form = new TContactListForm(*m_rows, *m_with.guard, mainWindow);
                      bindFormActions(form->actions());
                      // Enter opens the conversation, as "Send PM" does; it never closes the list.
                      RunOnEnter(form->ContactListView, [this] { execute(ContactAction::SendPM); });
                      // Enabling is not tracked change by change. It is recomputed just before the
                      // menu opens and each time the event loop goes idle, which keeps the buttons
                      // current for the keyboard and the mouse.
                      connect(form->ContextMenu, &QMenu::aboutToShow, this,
                              &ContactList::updateEnabling);
                      if (QAbstractEventDispatcher *events = QAbstractEventDispatcher::instance())
                          connect(events, &QAbstractEventDispatcher::aboutToBlock, this,
                                  &ContactList::updateEnabling);
                      return form;
                  }),
        m_addForm.at(StartWindow::AddContact,
                     [this](QWidget *mainWindow) {
                         return new TAddContactForm(*m_with.sender, *m_with.guard, mainWindow);
                     }),
    };
}

void ContactList::registerHandlers(MessageDispatcher &dispatcher)
{
    using enum MessageKind;
    dispatcher.registerHandler(AddContact, [this](FieldReader r) { addContact(r); });
    dispatcher.registerHandler(ContactOnline, [this](FieldReader r) { contactOnline(r, true); });
    dispatcher.registerHandler(ContactOffline, [this](FieldReader r) { contactOnline(r, false); });
    dispatcher.registerHandler(ContactPing, [this](FieldReader r) { contactPing(r); });
    dispatcher.registerHandler(RemoveContact, [this](FieldReader r) { removeContact(r); });
}

void ContactList::bindActions(ActionTable &actions)
{
    // These main-window actions build the windows on demand if they were never shown.
    actions.setHandler(ActionId::ShowContactList, [this] { m_form->showAndRaise(); });
    actions.setHandler(ActionId::AddContactlist, [this] { m_addForm->showAndRaise(); });
}

void ContactList::setHandler(ContactAction id, std::function<void(const QString &)> handler)
{
    m_handlers[size_t(id)] = std::move(handler);
}

bool ContactList::IsContactOnline(const QString &qtag) const
{
    const ContactRow *row = m_rows->findRow(qtag);
    // False both for a QTag not on the list and for one that is listed but offline.
    return row && row->online;
}

ContactRow *ContactList::selectedRow() const
{
    // Nothing is chosen in a list never shown.
    if (!m_form.ifBuilt())
        return nullptr;
    return m_rows->selectedRow(m_form->ContactListView->selectionModel());
}

ContactListState ContactList::state() const
{
    const ContactRow *row = selectedRow();
    // The tuple order follows ContactListState: attached, selected, online.
    return {m_with.engine->EngineAttached(), row != nullptr, row && row->online};
}

void ContactList::bindFormActions(ActionTable &actions)
{
    actions.setEnablingRules([this] { updateEnabling(); });
    actions.setErrorGuard([this](const std::function<void()> &work) { m_with.guard->run(work); });
    // Each handler takes the selected contact's QTag; one set later counts as well.
    for (int i = 0; i < kContactActionCount; ++i) {
        // The lambda looks up m_handlers when it runs, not when it is bound, so a handler passed
        // to setHandler() after the form exists still takes effect. With no selection, the handler
        // gets an empty QTag.
        actions.setHandler(ContactAction(i), [this, i] {
            if (const auto &handler = m_handlers[size_t(i)]) {
                const ContactRow *row = selectedRow();
                handler(row ? row->caption : QString());
            }
        });
    }
}

void ContactList::updateEnabling()
{
    m_form->actions().applyEnabling(EnablingRules(state()));
}

void ContactList::execute(ContactAction id)
{
    m_form->actions().execute(id);
}

void ContactList::addContact(FieldReader reader)
{
    const QString qtag = NextAnsiField(reader);
    // After setContactListResetPending(), the first contact reported wipes the old rows, so the
    // list the engine sends again replaces the one shown instead of adding to it.
    if (m_resetPending) {
        m_resetPending = false;
        m_rows->clear();
    }
    // A QTag reported twice keeps its existing row and that row's state.
    if (!m_rows->findRow(qtag))
        m_rows->addRow(qtag);
    stillFilling();
    m_form->autoShow();
}

void ContactList::stillFilling()
{
    // Each report only restarts the elapsed clock; the QTimer is started once per burst.
    m_sinceFillReport.start();
    if (!m_filling.isActive())
        m_filling.start(m_fillPause);
}

void ContactList::fillPauseEnded()
{
    // The timer runs from the first report of a burst; the pause counts from the last one.
    const auto quiet = std::chrono::milliseconds(m_sinceFillReport.elapsed());
    if (quiet < m_fillPause)
        m_filling.start(m_fillPause - quiet);
}

void ContactList::goOnline(ContactRow *row)
{
    row->online = true;
    m_rows->rowUpdated(row);
    // The chat line is written even while filling; only the signal is held back.
    m_with.chat->AddChatLine(row->caption % QStringLiteral(" is Online."));
    m_form->autoShow();
    // While filling, a contact going online is part of the login state, so it extends the burst
    // instead of being announced.
    if (m_filling.isActive())
        stillFilling(); // the rest of the list's state follows
    else
        Q_EMIT contactCameOnline(row->caption);
}

void ContactList::contactOnline(FieldReader reader, bool online)
{
    ContactRow *row = m_rows->findRow(NextAnsiField(reader));
    // Reports for a QTag that is not on the list are ignored.
    if (!row)
        return;
    if (online) {
        goOnline(row);
        return;
    }
    // Going offline neither extends the filling window nor emits a signal.
    row->online = false;
    m_rows->rowUpdated(row);
    m_with.chat->AddChatLine(row->caption % QStringLiteral(" is Offline."));
    m_form->autoShow();
}

void ContactList::contactPing(FieldReader reader)
{
    // All four fields are read in wire order before the lookup, whether or not the contact is
    // known.
    const QString qtag = NextAnsiField(reader);
    const QString path = NextAnsiField(reader);
    const QString ping = NextAnsiField(reader);
    const QString fourth = NextAnsiField(reader);
    ContactRow *row = m_rows->findRow(qtag);
    if (!row)
        return;
    // Splits at the last slash. Example: "a/b/c" gives vector "a/b" and room "c", and path keeps
    // all of "a/b/c".
    const SplitText levels = SplitLast(path, QStringLiteral("/"));
    row->ping = ping;
    row->room = levels.second;
    row->vector = levels.first;
    row->fourth = fourth;
    row->path = path;
    // A ping for a contact marked offline takes it through goOnline(), with the chat line and
    // possibly the signal, as an online report would.
    if (!row->online)
        goOnline(row);
    else
        m_rows->rowUpdated(row);
}

void ContactList::removeContact(FieldReader reader)
{
    ContactRow *row = m_rows->findRow(NextAnsiField(reader));
    if (!row)
        return;
    // Deleting goes through the model, which also drops the row from its QTag index.
    m_rows->deleteRow(row);
    m_form->autoShow();
}
