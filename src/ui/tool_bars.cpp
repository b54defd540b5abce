/*
 * Builds icon-only tool bars and fills menus from a layout in which an empty entry stands for a
 * separator and every other entry is looked up in an ActionTable. The layout overload of
 * BuildToolBar turns entries into actions, null for the empty ones, and hands them to the action
 * overload. That overload adds a button for each action and fits the button with a HintToolTip
 * event filter. The filter answers tooltip events itself with ToolTipWithShortcut, so a button
 * never falls back to showing the action's caption.
 */
#include "tool_bars.h"

#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace {

// A tool button takes its tooltip from its action, which falls back to the caption when it has
// none; the button shows the hint alone.
class HintToolTip final : public QObject {
public:
    HintToolTip(QAction *action, QObject *parent)
        : QObject(parent)
        , m_action(action)
    {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every other event goes on to the button untouched.
        if (event->type() != QEvent::ToolTip)
            return false;
        const QString hint = ToolTipWithShortcut(*m_action);
        auto *button = static_cast<QWidget *>(watched);
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), hint, button);
        // The event is consumed even when the hint is empty, so the default tooltip showing the
        // caption never appears.
        return true;
    }

private:
    QAction *m_action;
};

} // namespace

QString ToolTipWithShortcut(const QAction &action)
{
    const QString hint = action.statusTip();
    const QString keys = action.shortcut().toString(QKeySequence::NativeText);
    if (keys.isEmpty())
        return hint;
    // For example, the hint "Open" with Ctrl+O gives "Open (Ctrl+O)" in the platform's native key
    // names, and a shortcut with no hint gives "Ctrl+O".
    return hint.isEmpty() ? keys : hint + QStringLiteral(" (") + keys + u')';
}

QToolBar *BuildToolBar(const char *name, const QList<LayoutEntry> &entries,
                       const ActionTable &actions, QWidget *parent)
{
    QList<QAction *> actionsInOrder;
    for (const LayoutEntry &entry : entries)
        actionsInOrder.append(entry ? actions.action(*entry) : nullptr);
    return BuildToolBar(name, actionsInOrder, parent);
}

QToolBar *BuildToolBar(const char *name, const QList<QAction *> &entries, QWidget *parent)
{
    auto *toolBar = new QToolBar(parent);
    toolBar->setObjectName(QString::fromLatin1(name));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar->setContentsMargins(0, 0, 0, 0);
    for (QAction *action : entries) {
        if (!action) {
            toolBar->addSeparator();
            continue;
        }
        toolBar->addAction(action);
        // The filter is parented to its button and is deleted with it; an action that got no
        // widget gets no filter.
        if (QWidget *button = toolBar->widgetForAction(action))
            button->installEventFilter(new HintToolTip(action, button));
    }
    return toolBar;
}

void FillMenu(QMenu *menu, const QList<LayoutEntry> &entries, const ActionTable &actions)
{
    // Qt otherwise hides leading, trailing and doubled separators; here every separator in the
    // layout is drawn.
    menu->setSeparatorsCollapsible(false);
    menu->setToolTipsVisible(true);
    for (const LayoutEntry &entry : entries) {
        if (entry)
            menu->addAction(actions.action(*entry));
        else
            menu->addSeparator();
    }
}
