#pragma once

#include "action_images.h"

#include <QIcon>
#include <QList>
#include <QObject>

#include <array>
#include <functional>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <vector>

class QAction;

enum class ActionId {
    SearchEngine,
    Login,
    GetUserInfo,
    ExitForm,
    Refresh,
    ShowDiagnosticsFrom,
    SetMyArenaStatus,
    CreatePrivateArena,
    GoUpVector,
    VectorOwnerInfo,
    ShowUpperPanel,
    ClearContents,
    ToggleTimestamps,
    ToggleSaveLog,
    ToggleAudioNotification,
    SettingFont,
    ShowOrbitalMesh,
    ToggleVectorJoinLog,
    ToggleChatInputLine,
    ShowPrivateMessageWindow,
    UserInfo,
    BanThisUser,
    KickThisUser,
    BreakStream,
    ToggleEnterExitAudioNotification,
    AddContactlist,
    ShowContactList,
    RefreshBookmarks,
    TeamQuorl,
    ServerMetrics,
    ServerStatus,
    About,
    QuorlZolIcon,
    Status,
};
inline constexpr int kActionCount = int(ActionId::Status) + 1;

// One entry of a menu or tool bar: an action, or a separator where there is none.
using LayoutEntry = std::optional<ActionId>;

struct ActionDefinition {
    ActionId id;
    const char *name; // objectName, as the rest of the program and the tests know the action
    const char *category;
    const char *menuText; // the caption, with the access key it has in its menu
    const char *hint;
    ActionImage image;
    bool checkable;
    bool checked;
};

// Whether one action of a set may run now, as the set's enabling rules decide.
template <typename Id>
struct Enabling {
    Id action;
    bool enabled;
};

// A set of actions, each known by a value of its own enum: the main window's, built from one
// table, or another window's. An action runs only while enabled: the enabling rules are applied
// before it runs, and a disabled one does nothing, also from code.
class ActionTable : public QObject {
    Q_OBJECT

public:
    using ErrorGuard = std::function<void(const std::function<void()> &)>;

    // The main window's actions.
    ActionTable(QList<QIcon> images, QObject *owner);
    // Another set, made by its window: actions[i] is the action of Id(i). They keep the pictures
    // they were made with.
    template <typename Id>
    static ActionTable *over(QList<QAction *> actions, QObject *owner)
    {
        return new ActionTable(typeid(Id), std::move(actions), owner);
    }

    template <typename Id>
    QAction *action(Id id) const
    {
        return m_actions[slotOf(id)];
    }

    // Runs every time the action is chosen, after the enabling rules were applied.
    template <typename Id>
    void setHandler(Id id, std::function<void()> handler)
    {
        m_handlers[slotOf(id)] = std::move(handler);
    }
    void setEnablingRules(std::function<void()> applyRules)
    {
        m_applyRules = std::move(applyRules);
    }
    template <typename Id, size_t N>
    void applyEnabling(const std::array<Enabling<Id>, N> &rules)
    {
        for (const Enabling<Id> &rule : rules)
            setEnabledAt(slotOf(rule.action), rule.enabled);
    }
    // How errors escaping a handler reach the user.
    void setErrorGuard(ErrorGuard guard) { m_guard = std::move(guard); }

    // As if the user chose it: nothing happens while it is disabled.
    template <typename Id>
    void execute(Id id)
    {
        executeSlot(slotOf(id));
    }

    // A switch whose picture tells its state; it follows every change of the checked state,
    // whether the user or the program made it.
    void showCheckedStateAs(ActionId id, ActionImage checkedImage, ActionImage uncheckedImage);

    ActionImage imageIndex(ActionId id) const { return m_imageIndex[slotOf(id)]; }
    // The picture follows at the next turn of the event loop, so that an animation driven by
    // every datagram of a burst costs one repaint, not one per datagram.
    void setImageIndex(ActionId id, ActionImage image);
    // One of the action pictures, for a control that shows it without an action.
    QIcon icon(ActionImage image) const { return m_images.value(int(image)); }

private:
    ActionTable(std::type_index ids, QList<QAction *> actions, QObject *owner);
    // A table answers only to the ids of its own set.
    template <typename Id>
    size_t slotOf(Id id) const
    {
        static_assert(std::is_enum_v<Id>);
        Q_ASSERT(std::type_index(typeid(Id)) == m_ids);
        return size_t(id);
    }
    void executeSlot(size_t slot);
    void setEnabledAt(size_t slot, bool enabled);
    void run(size_t slot);
    void applyPendingImages();

    std::type_index m_ids;
    QList<QIcon> m_images;
    std::vector<QAction *> m_actions;
    std::vector<ActionImage> m_imageIndex;
    std::vector<ActionImage> m_shownImage;
    std::vector<std::function<void()>> m_handlers;
    std::function<void()> m_applyRules;
    ErrorGuard m_guard;
    bool m_imagesPending = false;
};
