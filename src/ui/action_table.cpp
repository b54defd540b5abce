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
     QT_TRANSLATE_NOOP("ActionTable", "稼働中のZolEngineを探します."), 0, false, false},
    {Login, "LoginAction", "Sytem", "&Login", QT_TRANSLATE_NOOP("ActionTable", "ログイン"), 17,
     false, false},
    {GetUserInfo, "GetUserInfoAction", "Sytem", "&Get user info", "", 26, false, false},
    {ExitForm, "ExitFormAction", "Sytem", QT_TRANSLATE_NOOP("ActionTable", "TovrelUIの終了(&I)"),
     QT_TRANSLATE_NOOP("ActionTable", "このアプリケーションを終了します."), -1, false, false},
    {Refresh, "RefreshAction", "Sytem", "&Refresh",
     QT_TRANSLATE_NOOP("ActionTable", "部屋一覧とユーザー一覧などを再更新します."), 39, false,
     false},
    {ShowDiagnosticsFrom, "ShowDiagnosticsFromAction", "Sytem", "&Show DiagnosticsFrom",
     QT_TRANSLATE_NOOP("ActionTable", "診断ウィンドウの表示"), 19, false, false},
    {SetMyArenaStatus, "SetMyArenaStatusAction", "Vector", "&Set my Arena status",
     QT_TRANSLATE_NOOP("ActionTable", "アリーナステータス"), 20, false, false},
    {CreatePrivateArena, "CreatePrivateArenaAction", "Vector", "&Create private Arena",
     QT_TRANSLATE_NOOP("ActionTable", "部屋の作成"), 21, false, false},
    {GoUpVector, "GoUpVectorAction", "Vector", "&Go Up Vector",
     QT_TRANSLATE_NOOP("ActionTable", "上のアリーナへ"), 22, false, false},
    {VectorOwnerInfo, "VectorOwnerInfoAction", "Vector", "&Vector Owner Info",
     QT_TRANSLATE_NOOP("ActionTable", "部屋作成者のプロフィールを表示します."), 26, false, false},
    {ShowUpperPanel, "ShowUpperPanelAction", "Vector",
     QT_TRANSLATE_NOOP("ActionTable", "上段の表示(&Z)"),
     QT_TRANSLATE_NOOP("ActionTable", "上段の表示切替"), 40, true, true},
    {ClearContents, "ClearContentsAction", "Chat", "&Clear Contents",
     QT_TRANSLATE_NOOP("ActionTable", "チャットの内容をクリア"), 33, false, false},
    {ToggleTimestamps, "ToggleTimestampsAction", "Chat", "&Toggle Timestamps",
     QT_TRANSLATE_NOOP("ActionTable", "タイムスタンプの表示"), 32, true, true},
    {ToggleSaveLog, "ToggleSaveLogAction", "Chat", "T&oggle SaveLog",
     QT_TRANSLATE_NOOP("ActionTable", "チャットログを保存します"), 34, true, true},
    {ToggleAudioNotification, "ToggleAudioNotificationAction", "Chat", "To&ggle Audio Notification",
     QT_TRANSLATE_NOOP("ActionTable", "人がチャットに入ったときに音を鳴らします."), 36, true,
     false},
    {SettingFont, "SettingFontAction", "Chat", "&Setting chat font",
     QT_TRANSLATE_NOOP("ActionTable", "チャットのフォント設定"), 37, false, false},
    {ShowOrbitalMesh, "ShowOrbitalMeshAction", "Chat", "S&how Orbital Mesh",
     QT_TRANSLATE_NOOP("ActionTable", "部屋説明を表示します."), 31, false, false},
    {ToggleVectorJoinLog, "ToggleVectorJoinLogAction", "Chat",
     QT_TRANSLATE_NOOP("ActionTable", "入出記録の切替(&Z)"),
     QT_TRANSLATE_NOOP("ActionTable", "入出足跡をチャットに表示します."), 42, true, false},
    {ToggleChatInputLine, "ToggleChatInputLineAction", "Chat", "ToggleChatInputLineAction", "", 40,
     true, true},
    {ShowPrivateMessageWindow, "ShowPrivateMessageWindowAction", "User", "&PrivateMessage",
     QT_TRANSLATE_NOOP("ActionTable", "プライベートメッセージ"), 25, false, false},
    {UserInfo, "UserInfoAction", "User", "&User Info",
     QT_TRANSLATE_NOOP("ActionTable", "ユーザー詳細"), 26, false, false},
    {BanThisUser, "BanThisUserAction", "User", "&Ban This User",
     QT_TRANSLATE_NOOP("ActionTable", "この部屋から追放します（外からこの部屋に入れなくなります）"),
     28, false, false},
    {KickThisUser, "KickThisUserAction", "User", "&Kick This User",
     QT_TRANSLATE_NOOP("ActionTable", "この部屋から追い出します"), 29, false, false},
    {BreakStream, "BreakStreamAction", "User", "B&reak Stream This User", "Break Stream", 27, false,
     false},
    {ToggleEnterExitAudioNotification, "ToggleEnterExitAudioNotificationAction", "User",
     QT_TRANSLATE_NOOP("ActionTable", "入退室の音"),
     QT_TRANSLATE_NOOP("ActionTable", "出たり入ったりするときの音のON/OFF切替"), 36, true, false},
    {AddContactlist, "AddContactlistAction", "ContactList", "&Add Contactlist",
     QT_TRANSLATE_NOOP("ActionTable", "コンタクトリストへ追加"), 23, false, false},
    {ShowContactList, "ShowContactListAction", "", "Contact List",
     QT_TRANSLATE_NOOP("ActionTable", "コンタクトリストの表示"), 18, false, false},
    {RefreshBookmarks, "RefreshBookmarksAction", "Bookmark",
     QT_TRANSLATE_NOOP("ActionTable", "ブックマークの更新"), "", 43, false, false},
    {TeamQuorl, "TeamQuorlAction", "URLBookmark", "&TeamQuorl", "", -1, false, false},
    {ServerMetrics, "ServerMetricsAction", "URLBookmark", "&ServerMetrics", "", -1, false, false},
    {ServerStatus, "ServerStatusAction", "URLBookmark", "S&erverStatus", "", -1, false, false},
    {About, "AboutAction", "", "&About...",
     QT_TRANSLATE_NOOP("ActionTable", "このアプリケーションについて."), 41, false, false},
    {QuorlZolIcon, "QuorlZolIconAction", "", "QuorlZolIcon", "", 0, false, false},
    {Status, "StatusAction", "", "Status", "", 13, false, false},
}};

// Actions that only a tool bar showed get a key; the tooltip and the menu show it.
constexpr std::array<std::pair<ActionId, const char *>, 2> kShortcuts{{
    {ShowContactList, "Ctrl+K"},
    {ToggleChatInputLine, "Ctrl+Shift+L"},
}};

} // namespace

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
        Q_ASSERT(!m_actions[slot]);
        // The table holds the designed texts; the installed translator gives them in the user's
        // language.
        auto *action =
            new QAction(QCoreApplication::translate("ActionTable", definition.menuText), owner);
        action->setObjectName(QString::fromUtf8(definition.name));
        const QString hint = QCoreApplication::translate("ActionTable", definition.hint);
        action->setStatusTip(hint);
        if (!hint.isEmpty())
            action->setToolTip(hint);
        action->setCheckable(definition.checkable);
        action->setChecked(definition.checked);
        action->setProperty("category", QString::fromUtf8(definition.category));
        m_imageIndex[slot] = definition.image;
        m_shownImage[slot] = definition.image;
        if (definition.image >= 0 && definition.image < m_images.size())
            action->setIcon(m_images.at(definition.image));
        connect(action, &QAction::triggered, this, [this, slot] { run(slot); });
        m_actions[slot] = action;
    }
    for (const auto &[id, keys] : kShortcuts)
        m_actions[size_t(id)]->setShortcut(QKeySequence(QString::fromLatin1(keys)));
}

ActionTable::ActionTable(std::type_index ids, QList<QAction *> actions, QObject *owner)
    : QObject(owner)
    , m_ids(ids)
    , m_actions(actions.cbegin(), actions.cend())
    , m_imageIndex(m_actions.size(), -1)
    , m_shownImage(m_actions.size(), -1)
    , m_handlers(m_actions.size())
{
    for (size_t slot = 0; slot < m_actions.size(); ++slot)
        connect(m_actions[slot], &QAction::triggered, this, [this, slot] { run(slot); });
}

void ActionTable::executeSlot(size_t slot)
{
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
    if (!m_actions[slot]->isEnabled() || !handler)
        return;
    if (m_guard)
        m_guard(handler);
    else
        handler();
}

void ActionTable::showCheckedStateAs(ActionId id, int checkedImage, int uncheckedImage)
{
    QAction *toggle = action(id);
    const auto show = [this, id, checkedImage, uncheckedImage](bool checked) {
        setImageIndex(id, checked ? checkedImage : uncheckedImage);
    };
    connect(toggle, &QAction::toggled, this, show);
    show(toggle->isChecked());
}

void ActionTable::setImageIndex(ActionId id, int index)
{
    m_imageIndex[slotOf(id)] = index;
    if (index == m_shownImage[slotOf(id)] || m_imagesPending)
        return;
    m_imagesPending = true;
    QTimer::singleShot(0, this, &ActionTable::applyPendingImages);
}

void ActionTable::applyPendingImages()
{
    m_imagesPending = false;
    for (size_t slot = 0; slot < m_actions.size(); ++slot) {
        const int index = m_imageIndex[size_t(slot)];
        if (index == m_shownImage[size_t(slot)])
            continue;
        m_shownImage[size_t(slot)] = index;
        m_actions[size_t(slot)]->setIcon(index >= 0 && index < m_images.size() ? m_images.at(index)
                                                                               : QIcon());
    }
}
