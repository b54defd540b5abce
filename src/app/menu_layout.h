/*
 * Declares one menu's title and entries, and the four layouts the main window builds.
 */
#pragma once

#include "action_table.h"

#include <QList>

#include <optional>

struct MenuLayout {
    const char *title;
    QList<LayoutEntry> entries;
};

QList<MenuLayout> MainMenuLayout();
QList<LayoutEntry> MainToolBarLayout();
QList<LayoutEntry> UserListActionToolBarLayout();
QList<LayoutEntry> ChatToolBarLayout();
