/*
 * Turns the user's moves through the arena tree, the sub-vector list and the go-up and refresh
 * actions into commands to the engine, and changes the view only when the engine answers. The
 * Vector answer sets the path box, empties the sub-vector list and selects the matching tree node
 * with m_selectingVectorNode set, so the selection change it causes sends nothing back. SubVector,
 * SubVectorUpdate, UserSubVector and RemoveSubVector messages then add, update or drop rows by
 * name. Key moves in the tree wait on a single-shot timer, so only the node where the cursor rests
 * is entered.
 */
#include "vector_navigation.h"

#include "action_table.h"
#include "arena_images.h"
#include "chat_line_sink.h"
#include "commands.h"
#include "enabling_rules.h"
#include "error_guard.h"
#include "failed_to_join_arena_form.h"
#include "item_view_keys.h"
#include "link_interfaces.h"
#include "message_dispatcher.h"
#include "pane_look.h"
#include "percent_text.h"
#include "split_text.h"
#include "vector_list_model.h"
#include "vector_tree.h"
#include "wire_text.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>

namespace {

const QString kPathSeparator = QStringLiteral("/");
const QString kPasswordRejected = QStringLiteral("The supplied password was rejected.");

// For "top/games/room", lastIndexOf gives 9 and mid(10) gives "room".
QString nameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1); // the whole path where it has no '/'
}

// The parent path, looked at in place: a burst of sub-vectors compares it for every one.
QStringView parentViewOf(const QString &path)
{
    // For "top/games/room" the view is "top/games"; with no '/', lastIndexOf gives -1, clamped to
    // 0, so the view is empty, which matches an empty path box.
    return QStringView(path).left(std::max<qsizetype>(path.lastIndexOf(u'/'), 0));
}

QString parentOf(const QString &path)
{
    return SplitLast(path, kPathSeparator).first;
}

} // namespace

VectorNavigation::VectorNavigation(const Collaborators &with, QObject *parent)
    : QObject(parent)
    , m_with(with)
    , m_tree(std::make_unique<VectorTree>(with.vectorTreeView, TreeViewImageList()))
    , m_subVectors(new VectorListModel(VecterListImageList(), this))
{
    m_with.vectorListView->setModel(m_subVectors);
    const ErrorGuard &guard = *m_with.guard;
    // A node chosen, not merely made current: focus alone must not move the user. Nodes added
    // beside the chosen one shift the selection without changing it.
    QTreeWidget *treeView = m_with.vectorTreeView;
    connect(treeView, &QTreeWidget::itemSelectionChanged, this, guard.slot([this, treeView] {
        const QList<QTreeWidgetItem *> selected = treeView->selectedItems();
        nodeChosen(selected.isEmpty() ? nullptr : selected.first());
    }));
    // nodeChosen restarts this wait on each key move, and only when no other node is chosen for
    // 700 ms does the timeout enter m_chosenNode.
    m_keyboardRest.setSingleShot(true);
    m_keyboardRest.setInterval(std::chrono::milliseconds(700));
    connect(&m_keyboardRest, &QTimer::timeout, this,
            guard.slot([this] { VectorTreeViewChange(m_chosenNode); }));
    // The filter sees the tree's key presses first, so eventFilter can mark the selection changes
    // they cause as key moves.
    treeView->installEventFilter(this);
    connect(m_with.vectorListView, &QAbstractItemView::doubleClicked, this,
            guard.slot([this] { enterChosenSubVector(); }));
    // Enter on the list does what a double-click does.
    RunOnEnter(m_with.vectorListView, guard.slot([this] { enterChosenSubVector(); }));
    // A header click goes straight to the model, which sorts by that column.
    connect(m_with.vectorListView->header(), &QHeaderView::sectionClicked, m_subVectors,
            &VectorListModel::sortByColumn);
    ExpandWithDescendants(m_tree->root());
}

VectorNavigation::~VectorNavigation() = default;

void VectorNavigation::nodeChosen(QTreeWidgetItem *node)
{
    // The same node chosen again sends nothing, so repeated selection signals do not enter the
    // arena twice.
    if (node == m_chosenNode)
        return;
    m_chosenNode = node;
    // A key move, unless the Vector answer is selecting the node, only restarts the wait: five
    // quick presses of Down enter just the last node, 700 ms after the last press.
    if (m_keyMoving && !m_selectingVectorNode) {
        m_keyboardRest.start();
        return;
    }
    // A mouse choice enters at once and cancels any key wait still pending, so the node passed
    // over is not entered later.
    m_keyboardRest.stop();
    VectorTreeViewChange(node);
}

bool VectorNavigation::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the tree are handled here; every other event goes to the default filter.
    if (watched != m_with.vectorTreeView || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Enter while a key move is waiting skips the rest of the wait and enters the node now,
    // through the guard as the slots do; returning true keeps the view from handling the key.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_keyboardRest.isActive()) {
        m_keyboardRest.stop();
        m_with.guard->run([this] { VectorTreeViewChange(m_chosenNode); });
        return true;
    }
    // The view moves its cursor inside its own key handling: the moves it makes are the keys'.
    m_keyMoving = true;
    const bool handled = static_cast<QObject *>(m_with.vectorTreeView)->event(event);
    // The view's selection signal is handled during the call above, so nodeChosen sees the flag
    // set for every move this key caused.
    m_keyMoving = false;
    return handled;
}

QList<StartWindowFactory> VectorNavigation::windowsAtStart()
{
    // The form's picture is made for the main window's device pixel ratio.
    return {m_failedToJoin.at(StartWindow::FailedToJoinArena, [this](QWidget *mainWindow) {
        return new TFailedToJoinArenaForm(*m_with.sender,
                                          FailedToJoinPicture(mainWindow->devicePixelRatioF()),
                                          *m_with.guard, mainWindow);
    })};
}

void VectorNavigation::registerHandlers(MessageDispatcher &dispatcher)
{
    using enum MessageKind;
    dispatcher.registerHandler(Vector, [this](FieldReader r) { vector(r); });
    dispatcher.registerHandler(VectorDisallowed, [this](FieldReader r) { vectorDisallowed(r); });
    dispatcher.registerHandler(SubVector, [this](FieldReader r) { subVector(r); });
    dispatcher.registerHandler(SubVectorUpdate, [this](FieldReader r) { subVectorUpdate(r); });
    dispatcher.registerHandler(RemoveSubVector, [this](FieldReader r) { removeSubVector(r); });
    dispatcher.registerHandler(UserSubVector, [this](FieldReader r) { userSubVector(r); });
}

void VectorNavigation::bindActions(ActionTable &actions)
{
    actions.setHandler(ActionId::Refresh, [this] { RefreshActionExecute(); });
    actions.setHandler(ActionId::GoUpVector, [this] { GoUpVectorActionExecute(); });
}

void VectorNavigation::describe(SessionSnapshot &state) const
{
    state.arenaCreationAllowed = m_arenaCreationAllowed;
    state.vectorRowSelected =
        m_subVectors->selectedRow(m_with.vectorListView->selectionModel()) != nullptr;
}

void VectorNavigation::sessionActiveChanged(bool active)
{
    m_with.vectorTreeView->setEnabled(active);
    ShowSessionLook({m_with.vectorTreeView, m_with.vectorEdit, m_with.vectorListView}, active);
}

std::optional<QString> VectorNavigation::selectedSubVectorCaption() const
{
    if (const VectorRow *row = m_subVectors->selectedRow(m_with.vectorListView->selectionModel()))
        return row->caption;
    return std::nullopt;
}

QString VectorNavigation::currentVectorPath() const
{
    // The path box is set from each Vector answer; the moves into a sub-vector and up are built
    // from its text.
    return m_with.vectorEdit->text();
}

void VectorNavigation::switchEnterExitSoundsOff()
{
    // Entering an arena brings a burst of joins that should not each ring.
    m_with.enterExitSound->setChecked(false);
}

void VectorNavigation::enterPath(const QString &path)
{
    // Only a command goes out; the tree, list and path box change when the engine answers with
    // Vector.
    m_with.sender->SendCommand(Command::Vector(path));
}

void VectorNavigation::EnterVector(const QString &path)
{
    // The node is made before the command so that the Vector answer finds it and selects it.
    m_tree->EnsureVectorNode(path);
    enterPath(path);
}

void VectorNavigation::VectorTreeViewChange(QTreeWidgetItem *node)
{
    // While vector() selects the node the engine reported, the change it causes must not send the
    // same path back; with no node there is nothing to enter.
    if (m_selectingVectorNode || !node)
        return;
    switchEnterExitSoundsOff();
    enterPath(VectorTree::VectorPathOf(node));
}

void VectorNavigation::enterChosenSubVector()
{
    const VectorRow *row = m_subVectors->selectedRow(m_with.vectorListView->selectionModel());
    if (!row)
        return;
    switchEnterExitSoundsOff();
    // With "top/games" in the path box and the row "room" selected, this sends "top/games/room".
    enterPath(currentVectorPath() + kPathSeparator + row->caption);
}

void VectorNavigation::GoUpVectorActionExecute()
{
    switchEnterExitSoundsOff();
    enterPath(parentOf(currentVectorPath()));
}

void VectorNavigation::RefreshActionExecute()
{
    m_with.stateRequester->RequestState();
}

void VectorNavigation::selectRootNode()
{
    m_with.vectorTreeView->setCurrentItem(m_tree->root());
}

void VectorNavigation::ReturnToTopLevel()
{
    selectRootNode();
    m_subVectors->clear();
    Q_EMIT arenaLeft();
}

void VectorNavigation::vector(FieldReader reader)
{
    // Vector carries the new path and a flag that is "1" when arenas may be made in it.
    const QString path = NextAnsiField(reader);
    const QString creationFlag = NextAnsiField(reader);

    switchEnterExitSoundsOff();
    m_with.vectorEdit->setText(path);
    m_with.vectorEdit->setCursorPosition(0); // a long path shows from its start
    m_arenaCreationAllowed = creationFlag == u"1";
    // The rows of the vector left behind go now; the burst of sub-vectors that GetVectors brings
    // fills the list again.
    m_subVectors->clear();
    Q_EMIT arenaLeft();

    if (!path.isEmpty()) {
        m_with.sender->SendCommand(Command::GetVectors(path));
        if (QTreeWidgetItem *node = m_tree->FindVectorNode(path)) {
            // The flag stays set only while setCurrentItem runs, so the selection change it causes
            // returns early in VectorTreeViewChange; Reset clears it even if the call throws.
            m_selectingVectorNode = true;
            struct Reset {
                bool &flag;
                ~Reset() { flag = false; }
            } reset{m_selectingVectorNode};
            m_with.vectorTreeView->setCurrentItem(node);
        }
        // The chat room follows the vector and is named by its path.
        m_with.sender->SendCommand(Command::ChatMode(path));
    } else {
        // Lets the tree's own change handling ask for the top level if this moves the selection.
        selectRootNode();
        // The top level has no room of its own, so the general chat room is used.
        m_with.sender->SendCommand(Command::ChatMode(Command::kGeneralChatRoom));
    }
}

void VectorNavigation::vectorDisallowed(FieldReader reader)
{
    const QString path = NextAnsiField(reader);
    const QString reason = NextAnsiField(reader);
    // Only this exact text opens the failed-to-join form; any other reason becomes a chat line.
    if (reason == kPasswordRejected)
        m_failedToJoin->showRefused(path);
    else
        m_with.chat->AddChatLine(QStringLiteral("Vector disallowed. ") + reason);
}

void VectorNavigation::subVector(FieldReader reader)
{
    const QString path = NextAnsiField(reader);
    const QString users = NextAnsiField(reader);
    const QString subVectors = NextAnsiField(reader);
    NextField(reader); // read past, never shown
    const QString capacity = NextAnsiField(reader);

    // Every reported path goes into the tree, even one outside the current vector; only the direct
    // children of the path in the box become rows.
    m_tree->AddVectorPath(path);
    // With "top/games" in the box, "top/games/room" is listed, while "top/other/x" and
    // "top/games/room/sub" are not.
    if (parentViewOf(path) != currentVectorPath())
        return;
    const QString name = nameOf(path);
    // A row that already exists, such as one made by SubVectorUpdate first, takes the reported
    // picture and counts but keeps its description.
    if (VectorRow *row = m_subVectors->findRow(name)) {
        row->image = SubVectorImage::ReportedVector;
        row->users = users;
        row->capacity = capacity;
        row->subVectors = subVectors;
        m_subVectors->rowUpdated(row);
    } else {
        m_subVectors->addRow(
            {name, SubVectorImage::ReportedVector, users, capacity, subVectors, QString()});
    }
}

void VectorNavigation::subVectorUpdate(FieldReader reader)
{
    // Unlike subVector, this does not check the parent path: the name alone picks the row.
    const QString name = nameOf(NextAnsiField(reader));
    const QString users = NextAnsiField(reader);
    const QString subVectors = NextAnsiField(reader);

    if (VectorRow *row = m_subVectors->findRow(name)) {
        row->users = users;
        row->subVectors = subVectors;
        m_subVectors->rowUpdated(row);
    } else {
        // An update for an unknown name makes a row with no picture and no capacity until a
        // SubVector or UserSubVector for that name fills them in.
        m_subVectors->addRow({name, SubVectorImage::None, users, QString(), subVectors, QString()});
    }
}

void VectorNavigation::removeSubVector(FieldReader reader)
{
    // A name that is not listed is ignored.
    if (VectorRow *row = m_subVectors->findRow(nameOf(NextAnsiField(reader))))
        m_subVectors->deleteRow(row);
}

void VectorNavigation::userSubVector(FieldReader reader)
{
    const QString name = nameOf(NextAnsiField(reader));
    const QString users = NextAnsiField(reader);
    const QString subVectors = NextAnsiField(reader);
    const QString passwordFlag = NextAnsiField(reader);
    const QString capacity = NextAnsiField(reader);
    // Only the description is read as UTF-8 and percent-decoded; the other fields are read as
    // ANSI.
    const QString description = DecodePercentText(NextUtf8Field(reader));
    // Any flag other than "0", an empty one included, shows the locked picture.
    const SubVectorImage image =
        passwordFlag == u"0" ? SubVectorImage::OpenUserArena : SubVectorImage::LockedUserArena;

    // A user arena overwrites every field of a listed row with the same name, picture and
    // description included.
    if (VectorRow *row = m_subVectors->findRow(name)) {
        row->image = image;
        row->users = users;
        row->capacity = capacity;
        row->subVectors = subVectors;
        row->description = description;
        m_subVectors->rowUpdated(row);
    } else {
        m_subVectors->addRow({name, image, users, capacity, subVectors, description});
    }
}
