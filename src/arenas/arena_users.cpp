/*
 * Keeps the rows of the current arena and its chat room in step with the engine's messages. Each
 * handler reads its fields from a FieldReader, finds or adds a UserRow in the UserListModel, sets
 * inVector or inChat, and ends with rowUpdated so the model and its chat index see the change.
 * joins and leaves serve both the arena and the chat path through a pointer to the flag they
 * change, and a row lasts while either flag is set. The own QTag and the privilege lists arrive as
 * messages too, and the moderation actions send a command built from the selected row's caption.
 */
#include "arena_users.h"

#include "action_table.h"
#include "arena_images.h"
#include "chat_line_sink.h"
#include "commands.h"
#include "decimal.h"
#include "enabling_rules.h"
#include "link_interfaces.h"
#include "message_dispatcher.h"
#include "notification_sounds.h"
#include "pane_look.h"
#include "room_interfaces.h"
#include "user_list_model.h"
#include "wire_text.h"

#include <QAction>
#include <QHeaderView>
#include <QStringBuilder>
#include <QTreeView>

#include <climits>

ArenaUsers::ArenaUsers(const Collaborators &with, QObject *parent)
    : QObject(parent)
    , m_with(with)
    , m_rows(new UserListModel(ClientStateImageList(), this))
{
    // Clicking a column header re-sorts the rows by that column.
    m_with.userListView->setModel(m_rows);
    connect(m_with.userListView->header(), &QHeaderView::sectionClicked, m_rows,
            &UserListModel::sortByColumn);
}

void ArenaUsers::registerHandlers(MessageDispatcher &dispatcher)
{
    using enum MessageKind;
    dispatcher.registerHandler(JoinsVector, [this](FieldReader r) { joinsVector(r); });
    dispatcher.registerHandler(LeavesVector, [this](FieldReader r) { leavesVector(r); });
    dispatcher.registerHandler(ArenaPing, [this](FieldReader r) { arenaPing(r); });
    dispatcher.registerHandler(RemoteArenaDevice, [this](FieldReader r) { remoteArenaDevice(r); });
    dispatcher.registerHandler(UserData, [this](FieldReader r) { userData(r); });
    dispatcher.registerHandler(AdminPrivileges, [this](FieldReader r) { adminPrivileges(r); });
    dispatcher.registerHandler(ModeratorPrivileges,
                               [this](FieldReader r) { moderatorPrivileges(r); });
    // The chat room's members are kept in the same rows.
    dispatcher.registerHandler(JoinsChat, [this](FieldReader r) {
        NextField(r); // the room: always the current one
        joinsChat(NextAnsiField(r));
    });
    dispatcher.registerHandler(LeavesChat, [this](FieldReader r) {
        NextField(r); // the room: always the current one
        leavesChat(NextAnsiField(r));
    });
}

void ArenaUsers::bindActions(ActionTable &actions)
{
    actions.setHandler(ActionId::KickThisUser, [this] { KickThisUserActionExecute(); });
    actions.setHandler(ActionId::BanThisUser, [this] { BanThisUserActionExecute(); });
    actions.setHandler(ActionId::BreakStream, [this] { BreakStreamActionExecute(); });
}

// With no row selected, both the selection flags are false.
void ArenaUsers::describe(SessionSnapshot &state) const
{
    const UserRow *user = m_rows->selectedRow(m_with.userListView->selectionModel());
    state.userRowSelected = user != nullptr;
    state.selectedUserInVector = user && user->inVector;
    state.ownQTagIsModerator = IsModerator(m_ownQTag);
}

void ArenaUsers::sessionActiveChanged(bool active)
{
    ShowSessionLook({m_with.userListView}, active);
}

std::optional<QString> ArenaUsers::selectedUserQTag() const
{
    if (const UserRow *row = m_rows->selectedRow(m_with.userListView->selectionModel()))
        return row->caption;
    return std::nullopt;
}

void ArenaUsers::ClearUserRows(int flags)
{
    m_rows->ClearUserRows(flags);
}

// The moderator list is checked first, so a QTag on both lists gets the moderator picture.
ClientStateImage ArenaUsers::RoleImageOf(const QString &qtag) const
{
    if (IsModerator(qtag))
        return ClientStateImage::Moderator;
    if (IsAdministrator(qtag))
        return ClientStateImage::Administrator;
    return ClientStateImage::PlainUser;
}

// Looks at the newest row carrying exactly this QTag, not at the case-folded match that
// FindUserRow gives.
bool ArenaUsers::IsInCurrentVector(const QString &qtag) const
{
    const UserRow *row = m_rows->lastExactRow(qtag);
    return row && row->inVector;
}

bool ArenaUsers::endsWithOwnRoom(const QString &path) const
{
    // The same as path.endsWith('/' + OwnQTag), without making that text.
    const qsizetype own = m_ownQTag.size();
    // For an own QTag "bob", the path "x/bob" has 5 > 3 characters and '/' at index 1, so it
    // matches; "bob" alone is not longer than 3, and "xbob" has 'x' there.
    return path.size() > own && path.at(path.size() - own - 1) == u'/' && path.endsWith(m_ownQTag);
}

// The "at your room" line is written even when the join log is off; the sound depends only on its
// own action.
void ArenaUsers::JoinNotice(const QString &qtag)
{
    // Each line is built in one allocation: a burst of joins writes thousands.
    if (endsWithOwnRoom(m_with.vectors->currentVectorPath()))
        m_with.chat->AddChatLine(QStringLiteral("Enter ") % qtag %
                                 QStringLiteral(" at your room."));
    else if (m_with.joinLog->isChecked())
        m_with.chat->AddChatLine(QStringLiteral("Enter ") % qtag % u'.');
    if (m_with.enterExitSound->isChecked())
        m_with.sounds->PlayNotificationSound(SoundAlias::kDeviceConnect);
}

void ArenaUsers::LeaveNotice(const QString &qtag)
{
    if (m_with.joinLog->isChecked())
        m_with.chat->AddChatLine(QStringLiteral("Exit ") % qtag % u'.');
    if (m_with.enterExitSound->isChecked())
        m_with.sounds->PlayNotificationSound(SoundAlias::kDeviceDisconnect);
}

void ArenaUsers::joinsVector(FieldReader reader)
{
    joins(NextAnsiField(reader), &UserRow::inVector, std::nullopt);
}

// A user already listed only gains the flag, so someone in the arena who joins the chat gets no
// second "Enter" line. A role picture is set only when one is given, so an arena join keeps the
// row's role.
void ArenaUsers::joins(const QString &qtag, bool UserRow::*member,
                       std::optional<ClientStateImage> roleImage)
{
    if (UserRow *row = m_rows->FindUserRow(qtag)) {
        if (roleImage)
            row->roleImage = *roleImage;
        row->*member = true;
        m_rows->rowUpdated(row);
        return;
    }
    UserRow row;
    row.caption = qtag;
    if (roleImage)
        row.roleImage = *roleImage;
    row.*member = true;
    m_rows->addRow(std::move(row));
    JoinNotice(qtag);
}

void ArenaUsers::leavesVector(FieldReader reader)
{
    leaves(NextAnsiField(reader), &UserRow::inVector, &UserRow::inChat);
}

// A QTag with no row is ignored. Leaving the chat while still in the arena keeps the row without a
// notice.
void ArenaUsers::leaves(const QString &qtag, bool UserRow::*left, bool UserRow::*stays)
{
    UserRow *row = m_rows->FindUserRow(qtag);
    if (!row)
        return;
    row->*left = false;
    if (row->*stays) {
        m_rows->rowUpdated(row);
        return;
    }
    m_rows->deleteRow(row);
    LeaveNotice(qtag);
}

// The five fields are read in this order whether or not the status parses. A QTag without a row
// gets one with neither flag set and no notice.
void ArenaUsers::arenaPing(FieldReader reader)
{
    const QString qtag = NextAnsiField(reader);
    const QString ping = NextAnsiField(reader);
    const QString status = NextAnsiField(reader);
    const QString players = NextAnsiField(reader);
    const QString caps = NextAnsiField(reader);
    const std::optional<int> statusValue = ParseDecimal(status);

    UserRow *row = m_rows->FindUserRow(qtag);
    if (!row) {
        UserRow added;
        added.caption = qtag;
        row = m_rows->addRow(std::move(added));
    }
    m_rows->setArenaFields(row, {ping, status, players, caps});
    // A status that is no number leaves the picture as it was.
    if (statusValue) {
        // A status of 2 gives the picture FirstArenaStatus + 2; a sum past INT_MAX gives -1, the
        // value imageOf returns for a cell with no picture.
        const qint64 image = qint64(ClientStateImage::FirstArenaStatus) + *statusValue;
        row->statusImage = image <= INT_MAX ? int(image) : -1;
    }
    m_rows->rowUpdated(row);
    // The throw comes only after the row is updated, so the texts stay shown even when the status
    // is not a number.
    if (!statusValue)
        throw MalformedField("arena status is not a number");
}

void ArenaUsers::remoteArenaDevice(FieldReader reader)
{
    const QString qtag = NextAnsiField(reader);
    const QString device = NextAnsiField(reader);

    // The lookup is by exact QTag. A row added here has neither flag set and brings no notice.
    UserRow *row = m_rows->firstExactRow(qtag);
    if (!row) {
        UserRow added;
        added.caption = qtag;
        added.addDevice(device);
        m_rows->addRow(std::move(added));
        return;
    }
    // A device the row already lists adds nothing and causes no repaint.
    if (row->addDevice(device))
        m_rows->rowUpdated(row);
}

void ArenaUsers::userData(FieldReader reader)
{
    // The session is marked active before the own QTag is read from the fields.
    m_with.session->SetSessionActive(true);
    m_ownQTag = NextAnsiField(reader);
}

// "a/b" gives ["a", "b"] and "a//b" gives ["a", "", "b"]. A trailing slash adds no empty entry:
// "a/" ends with position 2 == size and gives ["a"]. Empty text gives an empty list.
QStringList ArenaUsers::SplitPrivilegeList(const QString &text)
{
    QStringList entries;
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype slash = text.indexOf(u'/', position);
        if (slash < 0) {
            entries.append(text.mid(position));
            break;
        }
        entries.append(text.mid(position, slash - position));
        position = slash + 1;
    }
    return entries;
}

void ArenaUsers::adminPrivileges(FieldReader reader)
{
    // Each message replaces the whole list. The set is rebuilt beside it so that IsAdministrator
    // is a hash lookup.
    m_administrators = SplitPrivilegeList(NextAnsiField(reader));
    m_administratorSet = QSet<QString>(m_administrators.cbegin(), m_administrators.cend());
}

void ArenaUsers::moderatorPrivileges(FieldReader reader)
{
    // The first field is skipped, and only the second is taken as the list.
    NextField(reader); // its meaning is the engine's own
    m_moderators = SplitPrivilegeList(NextAnsiField(reader));
    m_moderatorSet = QSet<QString>(m_moderators.cbegin(), m_moderators.cend());
}

void ArenaUsers::joinsChat(const QString &qtag)
{
    joins(qtag, &UserRow::inChat, RoleImageOf(qtag));
}

void ArenaUsers::leavesChat(const QString &qtag)
{
    leaves(qtag, &UserRow::inChat, &UserRow::inVector);
}

// Sends nothing when no row is selected.
void ArenaUsers::sendForSelected(QByteArray (*command)(const QString &))
{
    if (const UserRow *row = m_rows->selectedRow(m_with.userListView->selectionModel()))
        m_with.sender->SendCommand(command(row->caption));
}

void ArenaUsers::KickThisUserActionExecute()
{
    sendForSelected(&Command::ArenaKick);
}

void ArenaUsers::BanThisUserActionExecute()
{
    sendForSelected(&Command::ArenaBan);
}

void ArenaUsers::BreakStreamActionExecute()
{
    sendForSelected(&Command::ArenaBreakStream);
}
