/*
 * Builds the main window and wires it to the engine link. It creates the top strip with its tool
 * bar and arena path, an upper splitter holding the arena tree and arena list, and a lower part
 * with user tools, chat room name, chat tools, the user list and the chat log with its input line.
 * The menus come from the layouts. The panes are collected in MainPanes and handed to Composition,
 * which owns the subsystems. The enabling of actions is recomputed from a snapshot each time the
 * event loop is about to wait. Closing detaches from the link once and emits closed.
 */
#include "tovrelui_form.h"

#include "action_table.h"
#include "chat_log.h"
#include "composition.h"
#include "eliding_header_view.h"
#include "enabling_rules.h"
#include "engine_icon.h"
#include "focus_outline.h"
#include "image_lists.h"
#include "memo_lines.h"
#include "menu_layout.h"
#include "page_opener.h"
#include "prompts.h"
#include "session.h"
#include "tool_bars.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// This opener is used only when Services brings no PageOpener of its own.
class DesktopPages final : public PageOpener {
public:
    // Whether a browser came up is not the program's concern.
    void openPage(const QUrl &address) override { QDesktopServices::openUrl(address); }
};

constexpr int kMinimumWidth = 600;
constexpr int kMinimumHeight = 400;
// The top strip and the strip above the user list share this height.
constexpr int kStripHeight = 25;
// Both horizontal splitters start their left pane at this width, so the upper and lower left panes
// line up.
constexpr int kLeftPaneWidth = 273;
constexpr int kUpperPanelHeight = 189;
constexpr int kSplitterWidth = 4;

// A splitter between two panes. The layout names the bar between them, which Qt creates as the
// handle before the second pane.
QSplitter *splitter(Qt::Orientation orientation, const char *name, QWidget *parent)
{
    auto *splitter = new QSplitter(orientation, parent);
    if (name)
        splitter->setObjectName(QString::fromLatin1(name));
    splitter->setHandleWidth(kSplitterWidth);
    // Dragging a bar can never shrink a pane to nothing; each pane keeps its minimum size.
    splitter->setChildrenCollapsible(false);
    return splitter;
}

void nameBar(QSplitter *splitter, const char *name)
{
    // A splitter's handle(0) is never shown, and handle(1) exists only once two panes are in. For
    // that reason, nameBar is always called after both addWidget calls.
    splitter->handle(1)->setObjectName(QString::fromLatin1(name));
}

QWidget *panel(const char *name, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A white pane with a one-pixel border around a list.
QFrame *listPanel(const char *name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    // The Base role is the palette's colour for list backgrounds, and auto-fill makes the frame
    // paint it around the list.
    frame->setBackgroundRole(QPalette::Base);
    frame->setAutoFillBackground(true);
    return frame;
}

QBoxLayout *tight(QBoxLayout *layout)
{
    // No margins and no spacing, so nested panels add no gaps between their edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QTreeView *reportView(const char *name, QWidget *parent)
{
    auto *view = new QTreeView(parent);
    view->setObjectName(QString::fromLatin1(name));
    // Without root decoration or expanding, the tree view shows flat rows like a report list.
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFrameShape(QFrame::NoFrame);
    view->setIconSize(QSize(16, 16));
    // The settings that follow apply to the header returned by installOn, which is the one the
    // view now uses.
    QHeaderView *header = ElidingHeaderView::installOn(view);
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    // With no stretched last section, the widths given by setWidths stay exactly as given.
    header->setStretchLastSection(false);
    return view;
}

void setWidths(QTreeView *view, const QList<int> &widths)
{
    // Widths are applied by column index, from the first column on; columns past the end of the
    // list keep their own width.
    for (int column = 0; column < widths.size(); ++column)
        view->header()->resizeSection(column, widths[column]);
}

// A tool bar at its designed width, wider where a style's buttons need more room: every button
// stays in sight, none goes behind an overflow arrow.
void atLeast(QToolBar *toolBar, int width)
{
    toolBar->setMinimumWidth(width);
    // Under a Fixed horizontal policy, the layout gives the tool bar its size hint, but never less
    // than the minimum. For example, it is 236 wide unless its buttons ask for more.
    toolBar->setSizePolicy(QSizePolicy::Fixed, toolBar->sizePolicy().verticalPolicy());
}

} // namespace

TTovrelUIForm::TTovrelUIForm(const Services &services)
    : QMainWindow(nullptr)
    , m_link(services.engine)
{
    // Object names matter here: the bookmark menu is later found by its name.
    setObjectName(QStringLiteral("TovrelUIForm"));
    setWindowTitle(QStringLiteral("TovrelUI for Quorl Zol Ombrel VII"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // 723 by 488 is also the total the splitter sizes below are computed from.
    resize(723, 488);
    setBackgroundRole(QPalette::Button);
    new FocusOutline(this);

    // The message boxes come before the guard and Composition, because both fall back on them when
    // Services leaves a slot empty.
    m_messageBoxes = std::make_unique<MessageBoxPrompts>(this);
    m_guard = std::make_unique<ErrorGuard>(services.errorReporter ? *services.errorReporter
                                                                  : *m_messageBoxes);
    // The action table must exist before the layout and the menus, because BuildToolBar, FillMenu
    // and the send button's icon all read from it.
    m_actions = new ActionTable(ActionImageList(), this);
    m_engineIcon = std::make_unique<EngineIcon>(m_link, *m_actions);

    // The layout is built first and the menus next. The bookmark menu can only be found after
    // buildMenus has created and named it BookmarkMenu.
    MainPanes panes = buildLayout();
    buildMenus();
    panes.bookmarkMenu = findChild<QMenu *>(QStringLiteral("BookmarkMenu"));
    bindShellActions();
    m_desktopPages = std::make_unique<DesktopPages>();
    // Each null service is replaced by the window's own message boxes or by DesktopPages, so
    // Composition gets a full set of services.
    const CompositionServices roomServices{
        .clock = services.clock,
        .sounds = services.sounds,
        .takeOverPrompt = services.takeOverPrompt ? services.takeOverPrompt : m_messageBoxes.get(),
        .pages = services.pages ? services.pages : m_desktopPages.get(),
        .yesNoPrompt = services.yesNoPrompt ? services.yesNoPrompt : m_messageBoxes.get(),
        .guard = m_guard.get(),
        .notifications = services.notifications,
        .appDataFolder = services.appDataFolder,
        .bookmarkFolders = services.bookmarkFolders,
    };
    // Composition takes the panes, the link and the actions. Its session is what the snapshot and
    // the hints below reach through.
    m_rooms = std::make_unique<Composition>(panes, m_link, *m_actions, roomServices, this);
    // Whenever the session goes active or inactive, as on every attach and detach.
    connect(&m_rooms->session(), &Session::activeChanged, m_engineIcon.get(),
            &EngineIcon::UpdateEngineIcon);
    setColumnWidths(panes);
    nameForScreenReaders(panes);

    // The hints of menus and tool buttons reach the status bar through event(); see there.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &TTovrelUIForm::ActionManagerUpdate);
    // This first update sets the enabling before the loop ever blocks.
    ActionManagerUpdate();
}

TTovrelUIForm::~TTovrelUIForm()
{
    // The subsystems go before the link: no datagram may reach their handlers from here on.
    m_link.disconnect(this);
    m_rooms.reset();
}

MainPanes TTovrelUIForm::buildLayout()
{
    MainPanes panes;
    menuBar()->setObjectName(QStringLiteral("ActionMainMenuBar"));
    // The window's own family follows MS UI Gothic in the list, so it stays as the fallback.
    QFont menuFont = font();
    // Asked for by name where it is not installed, a family costs a search through the desktop's
    // fonts for its substitutes, only for the window's own family to be taken after all.
    const QString menuFamily = QStringLiteral("MS UI Gothic");
    if (QFontDatabase::families().contains(menuFamily, Qt::CaseInsensitive))
        menuFont.setFamilies({menuFamily, font().family()});
    // The size is 9 points whether or not that family is found.
    menuFont.setPointSize(9);
    menuBar()->setFont(menuFont);

    auto *central = panel("BaseClientPanelHolder", this);
    auto *layout = tight(new QVBoxLayout(central));
    layout->addWidget(buildTopBar(panes));

    QSplitter *baseClient = splitter(Qt::Vertical, "BaseClientPanel", central);
    baseClient->addWidget(buildUpperPanel(panes));
    baseClient->addWidget(buildUnderPanel(panes));
    nameBar(baseClient, "UpperTopSplitter");
    baseClient->setStretchFactor(1, 1);
    // The split is 189 for the upper pane and 488 - 189 = 299 for the lower one. The stretch
    // factor gives any extra height to the lower pane.
    baseClient->setSizes({kUpperPanelHeight, 488 - kUpperPanelHeight});
    // The bar is kept so ShowUpperPanelActionExecute can hide it together with the panel.
    m_upperTopSplitter = baseClient->handle(1);
    layout->addWidget(baseClient, 1);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(true);
    panes.statusBar = statusBar();
    return panes;
}

QWidget *TTovrelUIForm::buildTopBar(MainPanes &panes)
{
    // The strip is created without a parent; addWidget in buildLayout gives it one.
    m_baseTopPanel = panel("BaseTopPanel", nullptr);
    m_baseTopPanel->setFixedHeight(kStripHeight);
    auto *toolBarPanel = panel("Panel2", m_baseTopPanel);
    tight(new QHBoxLayout(m_baseTopPanel))->addWidget(toolBarPanel);
    auto *row = tight(new QHBoxLayout(toolBarPanel));
    row->setContentsMargins(4, 0, 0, 0);
    QToolBar *toolBar =
        BuildToolBar("ActionToolBar1", MainToolBarLayout(), *m_actions, toolBarPanel);
    // 237 - 1 = 236 is the designed minimum width; the chat tools use 255.
    atLeast(toolBar, 237 - 1);
    row->addWidget(toolBar);
    row->addSpacing(3);
    panes.vectorEdit = new QLineEdit(toolBarPanel);
    panes.vectorEdit->setObjectName(QStringLiteral("VectorEdit"));
    // Read-only and without focus, the arena path only shows where the user is, and Tab passes it
    // by.
    panes.vectorEdit->setReadOnly(true);
    panes.vectorEdit->setFocusPolicy(Qt::NoFocus);
    row->addWidget(panes.vectorEdit, 1);
    return m_baseTopPanel;
}

QWidget *TTovrelUIForm::buildUpperPanel(MainPanes &panes)
{
    QSplitter *upper = splitter(Qt::Horizontal, "UpperPanel", nullptr);
    m_upperPanel = upper;

    auto *left = panel("UpperLeftPanel", upper);
    panes.vectorTreeView = new QTreeWidget(left);
    panes.vectorTreeView->setObjectName(QStringLiteral("VectorTreeView"));
    panes.vectorTreeView->setHeaderHidden(true);
    panes.vectorTreeView->setIndentation(19);
    // Every node is one line high: the view lays out thousands of them without measuring each.
    panes.vectorTreeView->setUniformRowHeights(true);
    panes.vectorTreeView->setRootIsDecorated(false);
    panes.vectorTreeView->setFrameShape(QFrame::NoFrame);
    panes.vectorTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    panes.vectorTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    panes.vectorTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    panes.vectorTreeView->setIconSize(QSize(16, 16));
    tight(new QVBoxLayout(left))->addWidget(panes.vectorTreeView);

    auto *client = panel("UpperClientPanel", upper);
    auto *subVectorPanel = panel("Panel1", client);
    tight(new QVBoxLayout(client))->addWidget(subVectorPanel);
    QFrame *listFrame = listPanel("VectorListViewPanel", subVectorPanel);
    tight(new QVBoxLayout(subVectorPanel))->addWidget(listFrame);

    QTreeView *vectorListView = reportView("VectorListView", listFrame);
    panes.vectorListView = vectorListView;
    auto *frameLayout = tight(new QVBoxLayout(listFrame));
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(panes.vectorListView);
    // The menu position arrives in viewport coordinates, which is why the lambda maps through
    // viewport() to place the popup under the pointer.
    panes.vectorListView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is parented to the window, so it lives as long as the window, and it holds only the
    // VectorOwnerInfo action.
    auto *subVectorMenu = new QMenu(this);
    subVectorMenu->setObjectName(QStringLiteral("PopupMenu1"));
    subVectorMenu->addAction(m_actions->action(ActionId::VectorOwnerInfo));
    connect(vectorListView, &QWidget::customContextMenuRequested, this,
            [vectorListView, subVectorMenu](const QPoint &at) {
                subVectorMenu->popup(vectorListView->viewport()->mapToGlobal(at));
            });

    upper->addWidget(left);
    upper->addWidget(client);
    nameBar(upper, "UpperLeftSplitter");
    upper->setStretchFactor(1, 1);
    // The split is 273 for the arena tree and 723 - 273 = 450 for the list.
    upper->setSizes({kLeftPaneWidth, 723 - kLeftPaneWidth});
    return upper;
}

QWidget *TTovrelUIForm::buildUnderPanel(MainPanes &panes)
{
    auto *under = panel("UnderPanel", nullptr);
    auto *layout = tight(new QVBoxLayout(under));

    auto *strip = panel("UnderTopPanel", under);
    strip->setFixedHeight(kStripHeight);
    auto *stripRow = tight(new QHBoxLayout(strip));
    stripRow->setContentsMargins(4, 0, 0, 0);
    QToolBar *userTools =
        BuildToolBar("UserListActionToolBar", UserListActionToolBarLayout(), *m_actions, strip);
    atLeast(userTools, 237 - 1);
    stripRow->addWidget(userTools);
    stripRow->addSpacing(3);
    panes.chatEdit = new QLineEdit(strip);
    panes.chatEdit->setObjectName(QStringLiteral("ChatEdit"));
    // Like the arena path, the chat room name is display-only. Its minimum width of 60 keeps it
    // visible between the two tool bars.
    panes.chatEdit->setReadOnly(true);
    panes.chatEdit->setFocusPolicy(Qt::NoFocus);
    panes.chatEdit->setMinimumWidth(60);
    stripRow->addWidget(panes.chatEdit, 1);
    QToolBar *chatTools = BuildToolBar("ActionToolBar2", ChatToolBarLayout(), *m_actions, strip);
    atLeast(chatTools, 255);
    stripRow->addWidget(chatTools);
    layout->addWidget(strip);

    // The lower splitter itself has no name; only its bar gets one.
    QSplitter *lower = splitter(Qt::Horizontal, nullptr, under);
    auto *left = panel("UnderLeftPanel", lower);
    QFrame *userFrame = listPanel("UserListViewPanel", left);
    tight(new QVBoxLayout(left))->addWidget(userFrame);
    panes.userListView = reportView("UserListView", userFrame);
    auto *userFrameLayout = tight(new QVBoxLayout(userFrame));
    userFrameLayout->setContentsMargins(1, 1, 1, 1);
    userFrameLayout->addWidget(panes.userListView);

    auto *client = panel("ClientPanel", lower);
    auto *chatPanel = panel("Panel3", client);
    tight(new QVBoxLayout(client))->addWidget(chatPanel);
    auto *chatColumn = tight(new QVBoxLayout(chatPanel));
    auto *chatLogMemo = new QPlainTextEdit(chatPanel);
    m_chatLogMemo = chatLogMemo;
    panes.chatLogMemo = chatLogMemo;
    chatLogMemo->setObjectName(QStringLiteral("ChatLogMemo"));
    chatLogMemo->setReadOnly(true);
    chatLogMemo->setFrameShape(QFrame::NoFrame);
    // Click focus means Tab skips the log, while a click still lets the user select and copy text.
    chatLogMemo->setFocusPolicy(Qt::ClickFocus);
    // A scroll bar that is always shown keeps the wrapping width constant, so lines are not
    // rewrapped when the log first grows past one screen.
    chatLogMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    chatLogMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    chatLogMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    chatColumn->addWidget(chatLogMemo, 1);

    panes.chatInputPanel = panel("ChatInputPanel", chatPanel);
    // The height is 29 for the edit and the button, plus the top margin of 2 and the bottom margin
    // of 3: 34 in all.
    panes.chatInputPanel->setFixedHeight(34);
    auto *inputRow = new QHBoxLayout(panes.chatInputPanel);
    inputRow->setContentsMargins(0, 2, 0, 3);
    inputRow->setSpacing(0);
    panes.chatInputEdit = new QLineEdit(panes.chatInputPanel);
    panes.chatInputEdit->setObjectName(QStringLiteral("ChatInputEdit"));
    panes.chatInputEdit->setFont(ChatLog::defaultFont());
    panes.chatInputEdit->setFixedHeight(29);
    inputRow->addWidget(panes.chatInputEdit, 1);
    auto *sendButton = new QToolButton(panes.chatInputPanel);
    panes.sendButton = sendButton;
    sendButton->setObjectName(QStringLiteral("SendChatInputSpeedButton"));
    sendButton->setFixedSize(29, 29);
    // The send button reuses the PrivateMessage image from the action table.
    sendButton->setIcon(m_actions->icon(ActionImage::PrivateMessage));
    sendButton->setAutoRaise(true);
    sendButton->setEnabled(false);
    inputRow->addWidget(sendButton);
    chatColumn->addWidget(panes.chatInputPanel);

    lower->addWidget(left);
    lower->addWidget(client);
    nameBar(lower, "UnderLeftSplitter");
    lower->setStretchFactor(1, 1);
    // These are the same sizes as the upper splitter's, so the user list lines up under the arena
    // tree.
    lower->setSizes({kLeftPaneWidth, 723 - kLeftPaneWidth});
    layout->addWidget(lower, 1);
    return under;
}

void TTovrelUIForm::buildMenus()
{
    for (const MenuLayout &layout : MainMenuLayout()) {
        // The title keeps its &, so the menu opens with Alt plus that letter. For example, "&Chat"
        // gives the menu name ChatMenu.
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(layout.title));
        QString name = QString::fromUtf8(layout.title).remove(u'&');
        menu->setObjectName(name + QStringLiteral("Menu"));
        FillMenu(menu, layout.entries, *m_actions);
    }
}

void TTovrelUIForm::setColumnWidths(const MainPanes &panes)
{
    // The lists set five columns for the arena list and six for the user list.
    setWidths(panes.vectorListView, {100, 40, 40, 35, 430});
    setWidths(panes.userListView, {114, 44, 20, 20, 20, 30});
}

void TTovrelUIForm::nameForScreenReaders(const MainPanes &panes)
{
    const std::pair<QWidget *, const char *> names[] = {
        {panes.vectorEdit, "Arena path"},
        {panes.vectorTreeView, "Arenas"},
        {panes.vectorListView, "Arenas in this arena"},
        {panes.userListView, "Users"},
        {panes.chatEdit, "Chat room"},
        {panes.chatLogMemo, "Chat"},
        {panes.chatInputEdit, "Chat message"},
        {panes.sendButton, "Send"},
    };
    // These names are what a screen reader announces for panes that have no visible label of their
    // own.
    for (const auto &[pane, name] : names)
        pane->setAccessibleName(QString::fromLatin1(name));
}

void TTovrelUIForm::bindShellActions()
{
    using enum ActionId;
    ActionTable &actions = *m_actions;
    // The table calls back into ActionManagerUpdate whenever it wants the enabling recomputed.
    actions.setEnablingRules([this] { ActionManagerUpdate(); });
    // Each action handler runs inside the guard, so an error in a handler goes to the error
    // reporter or the message boxes.
    actions.setErrorGuard([this](const std::function<void()> &work) { m_guard->run(work); });
    actions.setHandler(SearchEngine, [this] { m_link.SearchEngine(); });
    actions.setHandler(ExitForm, [this] { close(); });
    actions.setHandler(ShowUpperPanel, [this] { ShowUpperPanelActionExecute(); });
}

SessionSnapshot TTovrelUIForm::snapshot() const
{
    return m_rooms->snapshot();
}

void TTovrelUIForm::ActionManagerUpdate()
{
    // The snapshot is gathered by the rooms, turned into rules, and applied to every action in one
    // pass.
    m_actions->applyEnabling(EnablingRules(snapshot()));
}

void TTovrelUIForm::ShowUpperPanelActionExecute()
{
    // The handler reads the action's checked state after the toggle, and hides or shows the bar,
    // the upper panel and the top strip together. Scrolling to the caret keeps the chat log's last
    // line in view after its height changes.
    const bool shown = m_actions->action(ActionId::ShowUpperPanel)->isChecked();
    m_upperTopSplitter->setVisible(shown);
    m_upperPanel->setVisible(shown);
    m_baseTopPanel->setVisible(shown);
    ScrollToCaret(m_chatLogMemo);
}

void TTovrelUIForm::secondInstanceActivated()
{
    // When a second copy is started and no engine is attached, this copy searches again instead.
    if (!m_link.EngineAttached())
        m_actions->execute(ActionId::SearchEngine);
}

void TTovrelUIForm::setVisible(bool visible)
{
    // Showing the window starts the link's search, before Qt makes the window visible.
    if (visible)
        m_link.searchAtStart();
    QMainWindow::setVisible(visible);
}

void TTovrelUIForm::closeEvent(QCloseEvent *event)
{
    // A second request to close (a signal arriving twice) must not detach twice.
    if (m_closing) {
        event->accept();
        return;
    }
    m_closing = true;
    // The link is let go before closed is emitted; main connects closed to quit through a queued
    // connection.
    m_link.letGo();
    event->accept();
    Q_EMIT closed();
}

bool TTovrelUIForm::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // The tip goes to the session, which shows or clears it. Returning true keeps
        // QMainWindow's own status tip handling from running as well.
        m_rooms->session().ApplicationOnHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}
