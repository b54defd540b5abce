#pragma once

#include "action_table.h"

#include <array>

// What the enabling rules look at, taken from the session and the two lists.
struct SessionSnapshot {
    bool attached = false;
    bool loggedIn = false;
    bool userRowSelected = false;
    bool selectedUserInVector = false;
    bool ownQTagIsModerator = false;
    bool arenaCreationAllowed = false;
    bool vectorRowSelected = false;
};

using ActionEnabling = Enabling<ActionId>;

// Every action the rules govern, with whether it is enabled; actions not listed keep their state.
// Another set of actions has rules of the same shape over its own state, applied with
// ActionTable::applyEnabling.
std::array<ActionEnabling, 13> EnablingRules(const SessionSnapshot &state);
