/*
 * Maps message names from the engine to MessageKind values and back through one table of name and
 * kind pairs, built and sorted at compile time. ClassifyMessage strips the message prefix and
 * binary-searches the table; MessageKindName scans it by kind, since the table is ordered by name.
 */
#include "message_kind.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct NamedKind {
    std::string_view name;
    MessageKind kind;
};

using enum MessageKind;

// Sorted by name so that a lookup is a binary search.
constexpr auto kKinds = [] {
    // Entries need not be alphabetical here, as those from SPEEX on are not: the sort below puts
    // them in place.
    std::array<NamedKind, 52> kinds{{
        {"ADD_CONTACT", AddContact},
        {"ADMIN_PRIVILEGES", AdminPrivileges},
        {"APP_SPECIFIC", AppSpecific},
        {"ARENA_PING", ArenaPing},
        {"ARENA_PM", ArenaPm},
        {"ARENA_STATUS", ArenaStatus},
        {"ATTACH", Attach},
        {"AUTHENTICATION_FAILED", AuthenticationFailed},
        {"AVATAR", Avatar},
        {"CHAT", Chat},
        {"CHAT2", Chat2},
        {"CHATMODE", ChatMode},
        {"CONNECTED_ARENA", ConnectedArena},
        {"CONNECTED_MESSENGER", ConnectedMessenger},
        {"CONTACT_OFFLINE", ContactOffline},
        {"CONTACT_ONLINE", ContactOnline},
        {"CONTACT_PING", ContactPing},
        {"DETACH", Detach},
        {"DHCP_FAILURE", DhcpFailure},
        {"ENGINE_HERE", EngineHere},
        {"ENGINE_IN_USE", EngineInUse},
        {"INVITE", Invite},
        {"JOINS_CHAT", JoinsChat},
        {"JOINS_VECTOR", JoinsVector},
        {"LEAVES_CHAT", LeavesChat},
        {"LEAVES_VECTOR", LeavesVector},
        {"LOCAL_DEVICE", LocalDevice},
        {"LOGGED_IN", LoggedIn},
        {"METRICS", Metrics},
        {"MODERATOR_PRIVILEGES", ModeratorPrivileges},
        {"NOT_LOGGED_IN", NotLoggedIn},
        {"PM", Pm},
        {"REMOTE_ARENA_DEVICE", RemoteArenaDevice},
        {"REMOVE_CONTACT", RemoveContact},
        {"REMOVE_SUB_VECTOR", RemoveSubVector},
        {"SPECIFIC_COUNT", SpecificCount},
        {"STATUS", Status},
        {"SUB_VECTOR", SubVector},
        {"SUB_VECTOR_UPDATE", SubVectorUpdate},
        {"USER_DATA", UserData},
        {"USER_PROFILE", UserProfile},
        {"USER_SUB_VECTOR", UserSubVector},
        {"VECTOR", Vector},
        {"VECTOR_DISALLOWED", VectorDisallowed},
        {"SPEEX", Speex},
        {"SPEEX_OFF", SpeexOff},
        {"SPEEX_ON", SpeexOn},
        {"SPEEX_START", SpeexStart},
        {"SPEEX_STOP", SpeexStop},
        {"SPEEX_RING", SpeexRing},
        {"CODEPAGE", CodePage},
        {"SESSION_KEY", SessionKey},
    }};
    // This byte-wise string_view order must match the comparison in ClassifyMessage's lower_bound,
    // or the search misses entries.
    std::sort(kinds.begin(), kinds.end(),
              [](const NamedKind &a, const NamedKind &b) { return a.name < b.name; });
    return kinds;
}();

} // namespace

MessageKind ClassifyMessage(QByteArrayView name)
{
    const QByteArrayView prefix(kMessagePrefix);
    if (!name.startsWith(prefix))
        return Unknown;
    const QByteArrayView rest = name.sliced(prefix.size());
    const std::string_view key(rest.data(), size_t(rest.size()));
    const auto found = std::lower_bound(
        kKinds.begin(), kKinds.end(), key,
        [](const NamedKind &entry, std::string_view wanted) { return entry.name < wanted; });
    // lower_bound gives the first entry not less than the key, which need not equal it: "CHAT3"
    // lands on "CHATMODE", since '3' sorts before 'M', and this test turns that into Unknown; an
    // empty rest lands on the first entry and fails the same way.
    if (found == kKinds.end() || found->name != key)
        return Unknown;
    return found->kind;
}

std::string_view MessageKindName(MessageKind kind)
{
    const auto found = std::find_if(kKinds.begin(), kKinds.end(),
                                    [kind](const NamedKind &entry) { return entry.kind == kind; });
    // A kind with no entry, Unknown among them, gives an empty view; a found name points into the
    // static table and stays valid.
    return found == kKinds.end() ? std::string_view() : found->name;
}
