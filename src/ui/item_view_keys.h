#pragma once

#include <QObject>

#include <functional>

class QAbstractItemView;
class QMenu;

// Enter or Return on a view's current row runs the view's default action, as a double click
// would; the key goes no further, so it never presses a dialog's button behind the view.
void RunOnEnter(QAbstractItemView *view, std::function<void()> action);

// The view's context menu from the mouse, the Menu key and Shift+F10 alike; the keyboard opens
// it at the current row. The menu is built once and refreshed by aboutToShow.
void UseContextMenu(QAbstractItemView *view, QMenu *menu);
