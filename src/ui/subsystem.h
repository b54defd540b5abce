#pragma once

#include <QList>

#include <functional>

class ActionTable;
class MessageDispatcher;
class QWidget;
struct SessionSnapshot;

// Where a window that lives as long as the main window stands in the fixed order of the program's
// windows. Each belongs to one subsystem and is built when it is first needed; asked for all at
// once, the composition builds them in this order.
enum class StartWindow {
    Login,
    ContactList,
    ZolOrbitalMesh,
    About,
    FailedToJoinArena,
    SetMyArenaStatus,
    CreatePrivateArena,
    Diagnostics,
    UserInfo,
    Invite,
    InviteFrom,
    AddContact,
    FindUserInfo,
};

struct StartWindowFactory {
    StartWindow place;
    // Names the window's owner, the main window, at start; builds nothing.
    std::function<void(QWidget *mainWindow)> adopt;
    // The window, hidden, owned by the main window: built now unless it was before.
    std::function<QWidget *()> window;
};

// A part of the program with a room of its own: the engine's messages it handles, the actions it
// gives meaning to, the windows it keeps (see OnDemandWindow), and what the enabling rules read of
// its state. The composition root builds the subsystems and plugs each in through this interface.
class Subsystem {
public:
    virtual ~Subsystem() = default;

    virtual QList<StartWindowFactory> windowsAtStart() { return {}; }
    virtual void registerHandlers(MessageDispatcher &) {}
    virtual void bindActions(ActionTable &) {}
    // Fills in its part of what the enabling rules look at.
    virtual void describe(SessionSnapshot &) const {}
    // Whether a user is logged in changed (or was set again): grey or restore its own panes.
    virtual void sessionActiveChanged(bool) {}
};
