#pragma once

// The pictures of the main window's actions, by what they show. The value is the picture's
// place in the action image list; an action's picture is part of its state.
enum class ActionImage {
    None = -1,
    EngineIdle = 0,          // the pale ring; the eight steps of the busy ring follow it
    AttachedNotHosting = 9,  // the four hosting statuses while the engine is attached
    DetachedNotHosting = 13, // the same, faded, while it is not
    Login = 17,
    ContactList,
    Diagnostics,
    ArenaStatus,
    CreateArena,
    GoUp,
    AddContact,
    Invitation,
    PrivateMessage,
    UserInformation,
    BreakStream,
    Ban,
    Kick,
    Bookmark,
    OrbitalMesh,
    TimeStamps,
    Clear,
    SaveLog,
    SoundOn,
    SoundOff,
    Font,
    Unused,
    Refresh,
    PanelSwitch,
    About,
    Footprints,
    RefreshBookmarks,
};
inline constexpr int kActionImageCount = int(ActionImage::RefreshBookmarks) + 1;

// The engine icon at an activity step: idle at 0, the busy ring at 1 to 8.
inline constexpr int kEngineActivitySteps = 8;
constexpr ActionImage EngineActivityImage(int step)
{
    return ActionImage(int(ActionImage::EngineIdle) + step);
}

// The status icon for the hosting status the user last reported (0 to 3): as it is while the
// engine is attached, faded while it is not.
inline constexpr int kHostingStatusCount = 4;
constexpr ActionImage StatusIconImage(bool engineAttached, int hostingStatus)
{
    const ActionImage first =
        engineAttached ? ActionImage::AttachedNotHosting : ActionImage::DetachedNotHosting;
    return ActionImage(int(first) + hostingStatus);
}

static_assert(EngineActivityImage(kEngineActivitySteps + 1) == ActionImage::AttachedNotHosting);
static_assert(StatusIconImage(true, kHostingStatusCount) == ActionImage::DetachedNotHosting);
static_assert(StatusIconImage(false, kHostingStatusCount) == ActionImage::Login);
