/*
 * Builds every subsystem of the main window in dependency order, each from a Collaborators struct
 * of pointers to the engine link, the action table, the services and subsystems built before it.
 * It then wires signals between them, lists them in m_subsystems, registers each with the link's
 * dispatcher and the actions, adopts their start windows and builds the desktop room. The order of
 * the constructor's steps matters: a subsystem must exist before any later one is handed its
 * pointer, and the session is set inactive and the bookmarks refreshed only once everything is
 * connected.
 */
#include "composition.h"

#include "about.h"
#include "action_table.h"
#include "arena_status.h"
#include "arena_users.h"
#include "bookmarks.h"
#include "bring_to_front.h"
#include "chat_log.h"
#include "chat_room.h"
#include "contact_list.h"
#include "desktop_room.h"
#include "diagnostics.h"
#include "enabling_rules.h"
#include "engine_link.h"
#include "invitations.h"
#include "log_file.h"
#include "notification_server.h"
#include "private_messages.h"
#include "profiles.h"
#include "session.h"
#include "subsystem.h"
#include "user_list_model.h"
#include "vector_navigation.h"

#include <algorithm>

// The members are declared in the order they are built here, so they are destroyed in reverse and
// each subsystem goes before the ones it points to.
Composition::Composition(const MainPanes &panes, EngineLink &link, ActionTable &actions,
                         const CompositionServices &services, QWidget *mainWindow)
    : m_link(link)
{
    using enum ActionId;
    // One action is shared by navigation, arena users and the chat room.
    QAction *enterExitSound = actions.action(ToggleEnterExitAudioNotification);

    // Made first, as the chat log and the private messages both write to it.
    m_logFile = std::make_unique<LogFile>(services.appDataFolder, *services.clock);
    m_chatLog = std::make_unique<ChatLog>(ChatLog::Collaborators{
        .chatLogMemo = panes.chatLogMemo,
        .timestamps = actions.action(ToggleTimestamps),
        .saveLog = actions.action(ToggleSaveLog),
        .logFile = m_logFile.get(),
        .clock = services.clock,
        .guard = services.guard,
    });
    m_navigation = std::make_unique<VectorNavigation>(VectorNavigation::Collaborators{
        .vectorTreeView = panes.vectorTreeView,
        .vectorListView = panes.vectorListView,
        .vectorEdit = panes.vectorEdit,
        .sender = &link,
        .stateRequester = &link,
        .chat = m_chatLog.get(),
        .enterExitSound = enterExitSound,
        .guard = services.guard,
    });
    // The status icon follows the link before the session reacts to it.
    m_arenaStatus = std::make_unique<ArenaStatus>(ArenaStatus::Collaborators{
        .sender = &link,
        .engine = &link,
        .actions = &actions,
        .guard = services.guard,
    });
    // Qt calls the slots of one signal in the order they were connected, which is why this
    // connection is made before the Session below exists.
    for (auto change : {&EngineLink::attached, &EngineLink::detached})
        QObject::connect(&link, change, m_arenaStatus.get(), &ArenaStatus::UpdateStatusIcon);
    m_session = std::make_unique<Session>(Session::Collaborators{
        .link = &link,
        .actions = &actions,
        .statusBar = panes.statusBar,
        .chat = m_chatLog.get(),
        .vectors = m_navigation.get(),
        .takeOverPrompt = services.takeOverPrompt,
        .guard = services.guard,
    });
    // The log's failures are read where the engine's status is.
    QObject::connect(m_chatLog.get(), &ChatLog::notice, m_session.get(), &Session::ShowNotice);
    // Needs the session, so it follows it.
    m_arenaUsers = std::make_unique<ArenaUsers>(ArenaUsers::Collaborators{
        .userListView = panes.userListView,
        .chat = m_chatLog.get(),
        .sounds = services.sounds,
        .session = m_session.get(),
        .sender = &link,
        .vectors = m_navigation.get(),
        .joinLog = actions.action(ToggleVectorJoinLog),
        .enterExitSound = enterExitSound,
    });
    m_chatRoom = std::make_unique<ChatRoom>(ChatRoom::Collaborators{
        .chatEdit = panes.chatEdit,
        .chatInputEdit = panes.chatInputEdit,
        .sendButton = panes.sendButton,
        .chatInputPanel = panes.chatInputPanel,
        .chatLogMemo = panes.chatLogMemo,
        .chat = m_chatLog.get(),
        .sounds = services.sounds,
        .sender = &link,
        .session = m_session.get(),
        .chatSound = actions.action(ToggleAudioNotification),
        .enterExitSound = enterExitSound,
        .guard = services.guard,
    });
    m_diagnostics = std::make_unique<Diagnostics>(Diagnostics::Collaborators{
        .sender = &link,
        .engine = &link,
        .guard = services.guard,
    });
    m_bookmarks = std::make_unique<Bookmarks>(Bookmarks::Collaborators{
        .bookmarkMenu = panes.bookmarkMenu,
        .vectors = m_navigation.get(),
        .folders = services.bookmarkFolders,
        .guard = services.guard,
    });
    m_aboutAndLinks = std::make_unique<AboutAndLinks>(AboutAndLinks::Collaborators{
        .pages = services.pages,
        .guard = services.guard,
    });
    // Needs the arena users and navigation built above.
    m_profiles = std::make_unique<Profiles>(Profiles::Collaborators{
        .sender = &link,
        .users = m_arenaUsers.get(),
        .subVectors = m_navigation.get(),
        .appDataFolder = services.appDataFolder,
        .guard = services.guard,
    });
    // Needs the profiles, so it follows them.
    m_contactList = std::make_unique<ContactList>(ContactList::Collaborators{
        .sender = &link,
        .engine = &link,
        .chat = m_chatLog.get(),
        .profiles = m_profiles.get(),
        .prompt = services.yesNoPrompt,
        .guard = services.guard,
    });
    // Whenever the engine is asked for its whole state, the contacts start afresh.
    QObject::connect(&link, &EngineLink::stateRequested, m_contactList.get(),
                     [contacts = m_contactList.get()] { contacts->setContactListResetPending(); });
    // The arena users serve as two separate collaborators here.
    m_privateMessages = std::make_unique<PrivateMessages>(PrivateMessages::Collaborators{
        .sender = &link,
        .logFile = m_logFile.get(),
        .sounds = services.sounds,
        .chatSound = actions.action(ToggleAudioNotification),
        .chat = m_chatLog.get(),
        .arena = m_arenaUsers.get(),
        .users = m_arenaUsers.get(),
        .contacts = m_contactList.get(),
        .owner = mainWindow,
        .guard = services.guard,
    });
    m_invitations = std::make_unique<Invitations>(Invitations::Collaborators{
        .sender = &link,
        .vectors = m_navigation.get(),
        .guard = services.guard,
    });
    // Set only once both targets exist; the raw pointers stay valid as long as this Composition
    // owns them.
    m_contactList->setHandler(
        ContactAction::SendPM,
        [pms = m_privateMessages.get()](const QString &qtag) { pms->openWindow(qtag); });
    m_contactList->setHandler(ContactAction::InviteRoom,
                              [invitations = m_invitations.get()](const QString &qtag) {
                                  invitations->inviteRoom(qtag);
                              });
    m_subsystems = {m_session.get(),     m_chatLog.get(),     m_navigation.get(),
                    m_arenaStatus.get(), m_arenaUsers.get(),  m_chatRoom.get(),
                    m_diagnostics.get(), m_bookmarks.get(),   m_aboutAndLinks.get(),
                    m_profiles.get(),    m_contactList.get(), m_privateMessages.get(),
                    m_invitations.get()};

    // Leaving an arena clears the vector part of the user rows; entering a room clears the chat
    // part.
    QObject::connect(
        m_navigation.get(), &VectorNavigation::arenaLeft, m_arenaUsers.get(),
        [users = m_arenaUsers.get()] { users->ClearUserRows(UserListModel::VectorPart); });
    QObject::connect(
        m_chatRoom.get(), &ChatRoom::roomEntered, m_arenaUsers.get(),
        [users = m_arenaUsers.get()] { users->ClearUserRows(UserListModel::ChatPart); });
    // Every subsystem in the list, the session included, hears each change of the session's state.
    QObject::connect(m_session.get(), &Session::activeChanged, m_session.get(),
                     [this](bool active) {
                         for (Subsystem *subsystem : std::as_const(m_subsystems))
                             subsystem->sessionActiveChanged(active);
                     });
    // Done only after all subsystems and connections exist, so a handler can reach any of them.
    for (Subsystem *subsystem : std::as_const(m_subsystems)) {
        subsystem->registerHandlers(link.dispatcher());
        subsystem->bindActions(actions);
    }
    adoptWindows(mainWindow);
    buildDesktop(actions, services, mainWindow);
    // The session starts inactive only now, when every subsystem and the desktop are connected to
    // hear of it.
    m_session->SetSessionActive(false);
    m_bookmarks->RefreshBookmarks(); // the last step of the window's creation
}

// Defined here, where each subsystem's type is complete; the header only declares them.
Composition::~Composition() = default;

void Composition::buildDesktop(ActionTable &actions, const CompositionServices &services,
                               QWidget *mainWindow)
{
    // Without a server a do-nothing one owned here is used, so the desktop room always gets one.
    NotificationServer *server = services.notifications;
    if (!server) {
        m_noNotifications = std::make_unique<NoNotificationServer>();
        server = m_noNotifications.get();
    }
    const ErrorGuard *guard = services.guard;
    // Shared by the tray action and the room's own; each opening runs under the error guard.
    const auto openConversation = [this, guard](const QString &peer) {
        guard->run([&] { m_privateMessages->openWindow(peer); });
    };
    m_desktop = std::make_unique<DesktopRoom>(DesktopRoom::Collaborators{
        .server = server,
        .readState =
            [this] {
                // Read anew on each call, so the tray shows the state at that moment.
                return TrayState{.attached = m_link.EngineAttached(),
                                 .loggedIn = m_session->SessionActive(),
                                 .ownQTag = m_arenaUsers->OwnQTag(),
                                 .arena = m_navigation->currentVectorPath(),
                                 .unreadFrom = {}}; // the room keeps the unread peers
            },
        .trayActions =
            {
                .toggleMainWindow =
                    [mainWindow] {
                        // Hides a visible main window, else brings it to the front.
                        mainWindow->isVisible() ? mainWindow->hide()
                                                : BringToFront(mainWindow, QString());
                    },
                .showContactList = [&actions] { actions.execute(ActionId::ShowContactList); },
                .openConversation = openConversation,
                .setArenaStatus = [&actions] { actions.execute(ActionId::SetMyArenaStatus); },
                // As closing the main window does: one DETACH while attached, then the end.
                .quit = [mainWindow] { mainWindow->close(); },
                .raiseMainWindow = [mainWindow] { BringToFront(mainWindow, QString()); },
            },
        .mainWindow = [mainWindow] { return mainWindow; },
        .contactList = [this] { return &m_contactList->contactListForm(); },
        .invitation = [this] { return &m_invitations->inviteFromForm(); },
        .openConversation = openConversation,
    });
    DesktopRoom *desktop = m_desktop.get();
    // The desktop is the context object, so the connection ends when the room is destroyed.
    QObject::connect(
        m_privateMessages.get(), &PrivateMessages::messageReceived, desktop,
        [desktop](const QString &sender, const QString &text, TPrivateMessageForm *window) {
            desktop->messageArrived(sender, text, window);
        });
    QObject::connect(m_invitations.get(), &Invitations::invitationReceived, desktop,
                     &DesktopRoom::invitationArrived);
    QObject::connect(m_contactList.get(), &ContactList::contactCameOnline, desktop,
                     &DesktopRoom::contactCameOnline);
    // The tray is refreshed on attach, detach and every change of the session's state.
    QObject::connect(&m_link, &EngineLink::attached, desktop, &DesktopRoom::refresh);
    QObject::connect(&m_link, &EngineLink::detached, desktop, &DesktopRoom::refresh);
    QObject::connect(m_session.get(), &Session::activeChanged, desktop, &DesktopRoom::refresh);
}

void Composition::adoptWindows(QWidget *mainWindow)
{
    // Gathered in subsystem order; stable_sort then orders by place but keeps that order among
    // windows of the same place.
    for (Subsystem *subsystem : std::as_const(m_subsystems))
        m_windows += subsystem->windowsAtStart();
    std::stable_sort(
        m_windows.begin(), m_windows.end(),
        [](const StartWindowFactory &a, const StartWindowFactory &b) { return a.place < b.place; });
    for (const StartWindowFactory &window : std::as_const(m_windows))
        window.adopt(mainWindow);
}

QList<QWidget *> Composition::windowsAtStart() const
{
    QList<QWidget *> windows;
    // One widget per factory, in the sorted order.
    for (const StartWindowFactory &window : m_windows)
        windows.append(window.window());
    return windows;
}

SessionSnapshot Composition::snapshot() const
{
    SessionSnapshot state;
    // Only the link's attachment is set here; each subsystem fills in its part in list order.
    state.attached = m_link.EngineAttached();
    for (const Subsystem *subsystem : m_subsystems)
        subsystem->describe(state);
    return state;
}
