/*
 * Builds the main window's actions from a fixed table, one QAction per ActionId slot, with a
 * translated caption, a status tip, a check state, a category and an icon. Triggering an action
 * routes through run, which first refreshes enabled states through m_applyRules, then calls the
 * bound handler, through m_guard when one is set. Icon changes are recorded per slot and applied
 * together on a zero-delay timer, so several changes made in one pass of the event loop lead to
 * one update.
 */
#include "action_table.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QTimer>

namespace {

using enum ActionId;

// Each action with its caption as its menu shows it (the access key marked by "&").
constexpr std::array<ActionDefinition, kActionCount> kDefinitions{{
    {SearchEngine, "SearchEngineAction", "Sytem", "&Search Engine",
     QT_TRANSLATE_NOOP("ActionTable", "稼働中のZolEngineを探します."), ActionImage::EngineIdle,
     false, false},
    {Login, "LoginAction", "Sytem", "&Login", QT_TRANSLATE_NOOP("ActionTable", "ログイン"),
     ActionImage::Login, false, false},
    {GetUserInfo, "GetUserInfoAction", "Sytem", "&Get user info", "", ActionImage::UserInformation,
     false, false},
    {ExitForm, "ExitFormAction", "Sytem", QT_TRANSLATE_NOOP("ActionTable", "TovrelUIの終了(&I)"),
     QT_TRANSLATE_NOOP("ActionTable", "このアプリケーションを終了します."), ActionImage::None,
     false, false},
    {Refresh, "RefreshAction", "Sytem", "&Refresh",
     QT_TRANSLATE_NOOP("ActionTable", "部屋一覧とユーザー一覧などを再更新します."),
     ActionImage::Refresh, false, false},
    {ShowDiagnosticsFrom, "ShowDiagnosticsFromAction", "Sytem", "&Show DiagnosticsFrom",
     QT_TRANSLATE_NOOP("ActionTable", "診断ウィンドウの表示"), ActionImage::Diagnostics, false,
     false},
    {SetMyArenaStatus, "SetMyArenaStatusAction", "Vector", "&Set my Arena status",
     QT_TRANSLATE_NOOP("ActionTable", "アリーナステータス"), ActionImage::ArenaStatus, false,
     false},
    {CreatePrivateArena, "CreatePrivateArenaAction", "Vector", "&Create private Arena",
     QT_TRANSLATE_NOOP("ActionTable", "部屋の作成"), ActionImage::CreateArena, false, false},
    {GoUpVector, "GoUpVectorAction", "Vector", "&Go Up Vector",
     QT_TRANSLATE_NOOP("ActionTable", "上のアリーナへ"), ActionImage::GoUp, false, false},
    {VectorOwnerInfo, "VectorOwnerInfoAction", "Vector", "&Vector Owner Info",
     QT_TRANSLATE_NOOP("ActionTable", "部屋作成者のプロフィールを表示します."),
     ActionImage::UserInformation, false, false},
    {ShowUpperPanel, "ShowUpperPanelAction", "Vector",
     QT_TRANSLATE_NOOP("ActionTable", "上段の表示(&Z)"),
     QT_TRANSLATE_NOOP("ActionTable", "上段の表示切替"), ActionImage::PanelSwitch, true, true},
    {ClearContents, "ClearContentsAction", "Chat", "&Clear Contents",
     QT_TRANSLATE_NOOP("ActionTable", "チャットの内容をクリア"), ActionImage::Clear, false, false},
    {ToggleTimestamps, "ToggleTimestampsAction", "Chat", "&Toggle Timestamps",
     QT_TRANSLATE_NOOP("ActionTable", "タイムスタンプの表示"), ActionImage::TimeStamps, true, true},
    {ToggleSaveLog, "ToggleSaveLogAction", "Chat", "T&oggle SaveLog",
     QT_TRANSLATE_NOOP("ActionTable", "チャットログを保存します"), ActionImage::SaveLog, true,
     true},
    {ToggleAudioNotification, "ToggleAudioNotificationAction", "Chat", "To&ggle Audio Notification",
     QT_TRANSLATE_NOOP("ActionTable", "人がチャットに入ったときに音を鳴らします."),
     ActionImage::SoundOff, true, false},
    {SettingFont, "SettingFontAction", "Chat", "&Setting chat font",
     QT_TRANSLATE_NOOP("ActionTable", "チャットのフォント設定"), ActionImage::Font, false, false},
    {ShowOrbitalMesh, "ShowOrbitalMeshAction", "Chat", "S&how Orbital Mesh",
     QT_TRANSLATE_NOOP("ActionTable", "部屋説明を表示します."), ActionImage::OrbitalMesh, false,
     false},
    {ToggleVectorJoinLog, "ToggleVectorJoinLogAction", "Chat",
     QT_TRANSLATE_NOOP("ActionTable", "入出記録の切替(&Z)"),
     QT_TRANSLATE_NOOP("ActionTable", "入出足跡をチャットに表示します."), ActionImage::Footprints,
     true, false},
    {ToggleChatInputLine, "ToggleChatInputLineAction", "Chat", "ToggleChatInputLineAction", "",
     ActionImage::PanelSwitch, true, true},
    {ShowPrivateMessageWindow, "ShowPrivateMessageWindowAction", "User", "&PrivateMessage",
     QT_TRANSLATE_NOOP("ActionTable", "プライベートメッセージ"), ActionImage::PrivateMessage, false,
     false},
    {UserInfo, "UserInfoAction", "User", "&User Info",
     QT_TRANSLATE_NOOP("ActionTable", "ユーザー詳細"), ActionImage::UserInformation, false, false},
    {BanThisUser, "BanThisUserAction", "User", "&Ban This User",
     QT_TRANSLATE_NOOP("ActionTable", "この部屋から追放します（外からこの部屋に入れなくなります）"),
     ActionImage::Ban, false, false},
    {KickThisUser, "KickThisUserAction", "User", "&Kick This User",
     QT_TRANSLATE_NOOP("ActionTable", "この部屋から追い出します"), ActionImage::Kick, false, false},
    {BreakStream, "BreakStreamAction", "User", "B&reak Stream This User", "Break Stream",
     ActionImage::BreakStream, false, false},
    {ToggleEnterExitAudioNotification, "ToggleEnterExitAudioNotificationAction", "User",
     QT_TRANSLATE_NOOP("ActionTable", "入退室の音"),
     QT_TRANSLATE_NOOP("ActionTable", "出たり入ったりするときの音のON/OFF切替"),
     ActionImage::SoundOff, true, false},
    {AddContactlist, "AddContactlistAction", "ContactList", "&Add Contactlist",
     QT_TRANSLATE_NOOP("ActionTable", "コンタクトリストへ追加"), ActionImage::AddContact, false,
     false},
    {ShowContactList, "ShowContactListAction", "", "Contact List",
     QT_TRANSLATE_NOOP("ActionTable", "コンタクトリストの表示"), ActionImage::ContactList, false,
     false},
    {RefreshBookmarks, "RefreshBookmarksAction", "Bookmark",
     QT_TRANSLATE_NOOP("ActionTable", "ブックマークの更新"), "", ActionImage::RefreshBookmarks,
     false, false},
    {TeamQuorl, "TeamQuorlAction", "URLBookmark", "&TeamQuorl", "", ActionImage::None, false,
     false},
    {ServerMetrics, "ServerMetricsAction", "URLBookmark", "&ServerMetrics", "", ActionImage::None,
     false, false},
    {ServerStatus, "ServerStatusAction", "URLBookmark", "S&erverStatus", "", ActionImage::None,
     false, false},
    {About, "AboutAction", "", "&About...",
     QT_TRANSLATE_NOOP("ActionTable", "このアプリケーションについて."), ActionImage::About, false,
     false},
    {QuorlZolIcon, "QuorlZolIconAction", "", "QuorlZolIcon", "", ActionImage::EngineIdle, false,
     false},
    {Status, "StatusAction", "", "Status", "", ActionImage::DetachedNotHosting, false, false},
}};

// Actions that only a tool bar showed get a key; the tooltip and the menu show it.
constexpr std::array<std::pair<ActionId, const char *>, 2> kShortcuts{{
    {ShowContactList, "Ctrl+K"},
    {ToggleChatInputLine, "Ctrl+Shift+L"},
}};

} // namespace

// m_ids records which enum indexes this table. The four per-slot vectors are sized to kActionCount
// and filled by id, so an action's slot is its id's value.
ActionTable::ActionTable(QList<QIcon> images, QObject *owner)
    : QObject(owner)
    , m_ids(typeid(ActionId))
    , m_images(std::move(images))
    , m_actions(kActionCount)
    , m_imageIndex(kActionCount)
    , m_shownImage(kActionCount)
    , m_handlers(kActionCount)
{
    for (const ActionDefinition &definition : kDefinitions) {
        const size_t slot = size_t(definition.id);
        // With kActionCount definitions and no id repeated, every slot receives exactly one
        // action.
        Q_ASSERT(!m_actions[slot]);
        // The table holds the designed texts; the installed translator gives them in the user's
        // language. A table without a window owns its actions itself, or nothing would.
        auto *action = new QAction(QCoreApplication::translate("ActionTable", definition.menuText),
                                   owner ? owner : this);
        action->setObjectName(QString::fromUtf8(definition.name));
        // The hint is translated in the same "ActionTable" context that QT_TRANSLATE_NOOP marked
        // it in.
        const QString hint = QCoreApplication::translate("ActionTable", definition.hint);
        action->setStatusTip(hint);
        // With an empty hint the action keeps its default tooltip, which QAction derives from its
        // text.
        if (!hint.isEmpty())
            action->setToolTip(hint);
        action->setCheckable(definition.checkable);
        action->setChecked(definition.checked);
        action->setProperty("category", QString::fromUtf8(definition.category));
        m_imageIndex[slot] = definition.image;
        // The wanted image and the shown image start out equal, so construction leaves nothing
        // pending.
        m_shownImage[slot] = definition.image;
        action->setIcon(icon(definition.image));
        // The slot is captured by value, so each action reaches its own handler through run.
        connect(action, &QAction::triggered, this, [this, slot] { run(slot); });
        m_actions[slot] = action;
    }
    for (const auto &[id, keys] : kShortcuts)
        m_actions[size_t(id)]->setShortcut(QKeySequence(QString::fromLatin1(keys)));
}

// Wraps actions that were built elsewhere, indexed by another enum type. Their images start as
// None and their icons are not touched here.
ActionTable::ActionTable(std::type_index ids, QList<QAction *> actions, QObject *owner)
    : QObject(owner)
    , m_ids(ids)
    , m_actions(actions.cbegin(), actions.cend())
    , m_imageIndex(m_actions.size(), ActionImage::None)
    , m_shownImage(m_actions.size(), ActionImage::None)
    , m_handlers(m_actions.size())
{
    for (size_t slot = 0; slot < m_actions.size(); ++slot)
        connect(m_actions[slot], &QAction::triggered, this, [this, slot] { run(slot); });
}

void ActionTable::executeSlot(size_t slot)
{
    // Rules are applied first, so the enabled state checked below is current. trigger then reaches
    // run, which applies them once more.
    if (m_applyRules)
        m_applyRules();
    QAction *chosen = m_actions[slot];
    if (chosen->isEnabled())
        chosen->trigger();
}

void ActionTable::setEnabledAt(size_t slot, bool enabled)
{
    m_actions[slot]->setEnabled(enabled);
}

void ActionTable::run(size_t slot)
{
    if (m_applyRules)
        m_applyRules();
    const std::function<void()> &handler = m_handlers[slot];
    // A disabled action, or a slot with no bound handler, does nothing.
    if (!m_actions[slot]->isEnabled() || !handler)
        return;
    // When a guard is set, the handler is passed to it rather than called directly.
    if (m_guard)
        m_guard(handler);
    else
        handler();
}

void ActionTable::showCheckedStateAs(ActionId id, ActionImage checkedImage,
                                     ActionImage uncheckedImage)
{
    QAction *toggle = action(id);
    const auto show = [this, id, checkedImage, uncheckedImage](bool checked) {
        setImageIndex(id, checked ? checkedImage : uncheckedImage);
    };
    // Connected before the first call, so the icon follows every later toggle. The call right
    // after it sets the icon to match the current state immediately.
    connect(toggle, &QAction::toggled, this, show);
    show(toggle->isChecked());
}

void ActionTable::setImageIndex(ActionId id, ActionImage image)
{
    m_imageIndex[slotOf(id)] = image;
    // If the image already shown is wanted again, or an update is already scheduled, no new timer
    // is started. For example, three changes in one event-loop pass schedule a single
    // applyPendingImages.
    if (image == m_shownImage[slotOf(id)] || m_imagesPending)
        return;
    m_imagesPending = true;
    QTimer::singleShot(0, this, &ActionTable::applyPendingImages);
}

void ActionTable::applyPendingImages()
{
    // The flag is cleared first, so a change made while icons are being applied schedules another
    // pass.
    m_imagesPending = false;
    for (size_t slot = 0; slot < m_actions.size(); ++slot) {
        const ActionImage image = m_imageIndex[slot];
        // A slot whose image was changed and then changed back before the timer fired is left
        // untouched.
        if (image == m_shownImage[slot])
            continue;
        m_shownImage[size_t(slot)] = image;
        m_actions[size_t(slot)]->setIcon(icon(image));
    }
}
