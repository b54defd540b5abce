/*
 * Attaches keyboard behaviour to item views through event filters that are QObject children of the
 * view, so they are deleted with it. RunOnEnter consumes a plain Enter or Return and runs a
 * callback. UseContextMenu opens one shared menu from a mouse request, the Menu key or Shift+F10.
 * Both keyboard paths first make the current row the selection through ChooseCurrentRow, so the
 * action or menu works on the row the user sees marked.
 */
#include "item_view_keys.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>

namespace {

// The keyboard's row is current but, after the view took the focus, not yet chosen: what the
// key does is for the row the user sees marked.
void ChooseCurrentRow(QAbstractItemView *view)
{
    const QModelIndex current = view->currentIndex();
    QItemSelectionModel *selection = view->selectionModel();
    // If the current row is already in the selection, the selection is left alone, so a multiple
    // selection that includes it survives. Otherwise ClearAndSelect with Rows replaces the whole
    // selection with the full current row.
    if (current.isValid() && selection && !selection->isSelected(current))
        selection->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

class EnterKeyFilter final : public QObject {
public:
    EnterKeyFilter(QAbstractItemView *view, std::function<void()> action)
        : QObject(view)
        , m_view(view)
        , m_action(std::move(action))
    {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad flag is masked out so the keypad's Enter counts as plain. Enter with Ctrl,
        // Shift or Alt passes on untouched, as does any key when there is no current row.
        const Qt::KeyboardModifiers others =
            key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
        if (!enter || others != Qt::NoModifier || !m_view->currentIndex().isValid())
            return false;
        ChooseCurrentRow(m_view);
        m_action();
        return true;
    }

private:
    QAbstractItemView *m_view;
    std::function<void()> m_action;
};

class ContextMenuKeys final : public QObject {
public:
    ContextMenuKeys(QAbstractItemView *view, QMenu *menu)
        : QObject(view)
        , m_view(view)
        , m_menu(menu)
    {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
                ChooseCurrentRow(m_view);
                popUp(keyboardPlace());
                return true;
            }
            return false;
        }
        if (event->type() != QEvent::ContextMenu)
            return false;
        auto *request = static_cast<QContextMenuEvent *>(event);
        // A mouse request keeps the selection as the click left it and opens at the pointer. A
        // keyboard request, such as the Menu key, opens at the current row.
        if (request->reason() != QContextMenuEvent::Mouse)
            ChooseCurrentRow(m_view);
        popUp(request->reason() == QContextMenuEvent::Mouse ? request->globalPos()
                                                            : keyboardPlace());
        return true;
    }

private:
    QPoint keyboardPlace() const
    {
        const QRect row = m_view->visualRect(m_view->currentIndex());
        // With no current row the rect is invalid, and the menu opens near the viewport's top-left
        // corner instead.
        const QPoint inside = row.isValid() ? row.center() : QPoint(4, 4);
        return m_view->viewport()->mapToGlobal(inside);
    }

    void popUp(const QPoint &where)
    {
        m_menu->popup(where);
        // Clearing the active action means no item starts out highlighted when the menu opens.
        m_menu->setActiveAction(nullptr);
    }

    QAbstractItemView *m_view;
    QMenu *m_menu;
};

} // namespace

void RunOnEnter(QAbstractItemView *view, std::function<void()> action)
{
    view->installEventFilter(new EnterKeyFilter(view, std::move(action)));
}

void UseContextMenu(QAbstractItemView *view, QMenu *menu)
{
    auto *keys = new ContextMenuKeys(view, menu);
    view->installEventFilter(keys);
    // A click's request reaches the viewport first.
    view->viewport()->installEventFilter(keys);
}
