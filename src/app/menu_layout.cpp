/*
 * Describes the main menu bar and three tool bars as ordered lists of ActionIds, with kSeparator
 * marking a separator line. FillMenu and BuildToolBar turn these lists into widgets, so moving an
 * entry here moves it on screen. The same action may appear in a menu and in a tool bar at once.
 */
#include "menu_layout.h"

namespace {
using enum ActionId;
// An empty optional stands for a separator; every other entry holds an ActionId.
constexpr LayoutEntry kSeparator = std::nullopt;
} // namespace

QList<MenuLayout> MainMenuLayout()
{
    // The & in each title marks the menu's mnemonic letter. The main window strips it to name the
    // menu, so "&Bookmark" becomes BookmarkMenu, the name it later looks the bookmark menu up by.
    return {
        {"&File", {SearchEngine, Login, kSeparator, GetUserInfo, kSeparator, ExitForm}},
        {"&Vector",
         {SetMyArenaStatus, CreatePrivateArena, GoUpVector, VectorOwnerInfo, ShowUpperPanel}},
        {"&Chat",
         {ClearContents, ToggleTimestamps, ToggleSaveLog, kSeparator, ToggleVectorJoinLog,
          ToggleAudioNotification, kSeparator, ShowOrbitalMesh, SettingFont, ToggleChatInputLine}},
        {"&User",
         {ShowPrivateMessageWindow, UserInfo, BanThisUser, KickThisUser, BreakStream,
          ToggleEnterExitAudioNotification}},
        {"&Tool", {ShowContactList, AddContactlist, ShowDiagnosticsFrom, Refresh, kSeparator}},
        // The bookmark entries follow the separator; they are read from the bookmarks file.
        {"&Bookmark", {RefreshBookmarks, kSeparator}},
        {"&Help", {TeamQuorl, ServerMetrics, ServerStatus, kSeparator, About}},
    };
}

QList<LayoutEntry> MainToolBarLayout()
{
    // Entries appear left to right in this order.
    return {QuorlZolIcon,     Status,     kSeparator,         ShowContactList, ShowDiagnosticsFrom,
            SetMyArenaStatus, kSeparator, CreatePrivateArena, GoUpVector};
}

QList<LayoutEntry> UserListActionToolBarLayout()
{
    return {UserInfo,     ShowPrivateMessageWindow,
            kSeparator,   BanThisUser,
            KickThisUser, BreakStream,
            kSeparator,   ToggleEnterExitAudioNotification,
            Refresh};
}

QList<LayoutEntry> ChatToolBarLayout()
{
    return {ShowOrbitalMesh, kSeparator,     ToggleTimestamps,    ClearContents,
            ToggleSaveLog,   kSeparator,     ToggleVectorJoinLog, ToggleAudioNotification,
            SettingFont,     ShowUpperPanel, ToggleChatInputLine};
}
