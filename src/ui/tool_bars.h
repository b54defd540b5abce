#pragma once

#include "action_table.h"

#include <QList>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

// What a tool button shows: the action's hint and its shortcut, the shortcut alone where the
// action has no hint (never its caption, which may be a name), nothing where it has neither.
QString ToolTipWithShortcut(const QAction &action);

// A tool bar of small pictures without captions, in the order of its layout. Each button shows
// ToolTipWithShortcut as its tooltip.
QToolBar *BuildToolBar(const char *name, const QList<LayoutEntry> &entries,
                       const ActionTable &actions, QWidget *parent);
// The same for actions of a window of their own; a null entry is a separator.
QToolBar *BuildToolBar(const char *name, const QList<QAction *> &entries, QWidget *parent);

// Fills a menu in the order of its layout. Separators stay drawn also at the end of the menu,
// where a bookmark list or nothing may follow them.
void FillMenu(QMenu *menu, const QList<LayoutEntry> &entries, const ActionTable &actions);
