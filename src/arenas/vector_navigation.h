#pragma once

#include "field_reader.h"
#include "on_demand_window.h"
#include "room_interfaces.h"
#include "subsystem.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class ChatLineSink;
class CommandSender;
class ErrorGuard;
class QAction;
class QLineEdit;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class StateRequester;
class TFailedToJoinArenaForm;
class VectorListModel;
class VectorTree;

// Moving through the arena hierarchy: the tree, the sub-vector list, the path box. Every move
// only asks the engine; the view changes when the engine answers with the vector the user is
// now in.
class VectorNavigation : public QObject,
                         public Subsystem,
                         public VectorEntry,
                         public SubVectorSelection {
    Q_OBJECT

public:
    struct Collaborators {
        QTreeWidget *vectorTreeView = nullptr;
        QTreeView *vectorListView = nullptr;
        QLineEdit *vectorEdit = nullptr;
        CommandSender *sender = nullptr;
        StateRequester *stateRequester = nullptr;
        ChatLineSink *chat = nullptr;
        QAction *enterExitSound = nullptr;
        const ErrorGuard *guard = nullptr;
    };

    explicit VectorNavigation(const Collaborators &with, QObject *parent = nullptr);
    ~VectorNavigation() override;

    QList<StartWindowFactory> windowsAtStart() override;
    void registerHandlers(MessageDispatcher &dispatcher) override;
    void bindActions(ActionTable &actions) override;
    void describe(SessionSnapshot &state) const override;
    void sessionActiveChanged(bool active) override;

    VectorTree &tree() const { return *m_tree; }
    VectorListModel &subVectors() const { return *m_subVectors; }
    TFailedToJoinArenaForm &failedToJoinForm() const { return *m_failedToJoin; }

    QString currentVectorPath() const override;
    std::optional<QString> selectedSubVectorCaption() const override;
    bool ArenaCreationAllowed() const { return m_arenaCreationAllowed; }
    bool SelectingVectorNode() const { return m_selectingVectorNode; }

    void EnterVector(const QString &path) override;
    void ReturnToTopLevel() override;

    void VectorTreeViewChange(QTreeWidgetItem *node);
    // How long the tree's cursor must rest after a key before the arena under it is entered.
    void setKeyboardRest(std::chrono::milliseconds rest) { m_keyboardRest.setInterval(rest); }
    bool keyboardMovePending() const { return m_keyboardRest.isActive(); }
    // A double-click or Enter on the sub-vector list: enters the chosen row's arena.
    void enterChosenSubVector();
    void GoUpVectorActionExecute();
    void RefreshActionExecute();

Q_SIGNALS:
    // The user is no longer in the arena they were in: its part of the user list goes.
    void arenaLeft();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nodeChosen(QTreeWidgetItem *node);
    void switchEnterExitSoundsOff();
    void enterPath(const QString &path);
    void selectRootNode();
    void vector(FieldReader reader);
    void vectorDisallowed(FieldReader reader);
    void subVector(FieldReader reader);
    void subVectorUpdate(FieldReader reader);
    void removeSubVector(FieldReader reader);
    void userSubVector(FieldReader reader);

    Collaborators m_with;
    std::unique_ptr<VectorTree> m_tree;
    VectorListModel *m_subVectors;
    OnDemandWindow<TFailedToJoinArenaForm> m_failedToJoin;
    QTreeWidgetItem *m_chosenNode = nullptr; // nodes live as long as the tree
    bool m_arenaCreationAllowed = false;
    bool m_selectingVectorNode = false;
    // Arrows and type-ahead pass over arenas: only where the cursor rests is one entered.
    bool m_keyMoving = false;
    QTimer m_keyboardRest;
};
