#include "vector_tree.h"

#include "commands.h"
#include "painted_icon.h"
#include "split_text.h"

#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {

const QString kPathSeparator = QStringLiteral("/");

// A node that keeps its name beside the view's copy, so that a search of its siblings reads the
// name itself rather than a copy taken out through QVariant.
class VectorNode final : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    // Its name, pictures and icon are answered from its own fields rather than stored as
    // QVariants: a burst of thousands of nodes makes each for the price of one allocation.
    VectorNode(const QString &name, VectorTree::Image image, VectorTree::Image selectedImage,
               const QIcon &icon)
        : QTreeWidgetItem(kType)
        , m_name(name)
        , m_icon(icon)
        , m_image(image)
        , m_selectedImage(selectedImage)
    {}
    const QString &name() const { return m_name; }
    QVariant data(int column, int role) const override
    {
        if (column != 0)
            return QTreeWidgetItem::data(column, role);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_name;
        case Qt::DecorationRole:
            return m_icon;
        case VectorTree::kImageRole:
            return int(m_image);
        case VectorTree::kSelectedImageRole:
            return int(m_selectedImage);
        }
        return QTreeWidgetItem::data(column, role);
    }

private:
    QString m_name;
    QIcon m_icon;
    VectorTree::Image m_image;
    VectorTree::Image m_selectedImage;
};

const QString &nameOf(const QTreeWidgetItem *node)
{
    Q_ASSERT(node->type() == VectorNode::kType); // the tree makes every node itself
    return static_cast<const VectorNode *>(node)->name();
}

} // namespace

// Siblings stand in locale order; texts the locale takes as equal (they differ only in what
// collation ignores) in code unit order, so a search among thousands of them is a binary one too.
int VectorTree::compareNames(const QString &a, const QString &b) const
{
    // A default collator is what QString::localeAwareCompare uses; made once here, it is not
    // looked up again for each of the thousands of comparisons a burst of sub-vectors makes.
    const int byLocale = m_collator.compare(a, b);
    return byLocale != 0 ? byLocale : QString::compare(a, b, Qt::CaseSensitive);
}

// Lower bound of text among the children of parent from `from` on, which are kept in locale
// order. Bursts come in name order or against it: the ends are looked at first.
int VectorTree::sortedPosition(const QTreeWidgetItem *parent, const QString &text, int from) const
{
    const int count = parent->childCount();
    if (from >= count || compareNames(nameOf(parent->child(count - 1)), text) < 0)
        return count;
    if (compareNames(nameOf(parent->child(from)), text) >= 0)
        return from;
    int low = from + 1;
    int high = count - 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (compareNames(nameOf(parent->child(middle)), text) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

VectorTree::VectorTree(QTreeWidget *view, QList<QIcon> images)
    : m_view(view)
    , m_images(std::move(images))
{
    m_root = makeNode(Command::kGeneralChatRoom, Image::RootNode, Image::RootSelected);
    m_view->addTopLevelItem(m_root);
    const QString arenaName = QStringLiteral("Arena");
    QTreeWidgetItem *arena = makeNode(arenaName, Image::ArenaNode, Image::ArenaSelected);
    m_children.insert({m_root, arenaName}, arena);
    m_root->addChild(arena);
}

VectorTree::~VectorTree()
{
    // Nodes the view was never shown are not the view's to delete; each takes its own below it.
    for (const QList<QTreeWidgetItem *> &nodes : std::as_const(m_unshown))
        qDeleteAll(nodes);
}

QIcon VectorTree::nodeIcon(Image image, Image selectedImage)
{
    // Every node of a kind shares its icon: a tree of thousands draws no picture twice.
    const int key = int(image) * 256 + int(selectedImage);
    const auto cached = m_nodeIcons.constFind(key);
    if (cached != m_nodeIcons.cend())
        return *cached;
    const QIcon icon =
        SelectedVariant(m_images.value(int(image)), m_images.value(int(selectedImage)));
    m_nodeIcons.insert(key, icon);
    return icon;
}

QTreeWidgetItem *VectorTree::makeNode(const QString &text, Image image, Image selectedImage)
{
    return new VectorNode(text, image, selectedImage, nodeIcon(image, selectedImage));
}

template <typename Step>
QTreeWidgetItem *VectorTree::walk(const QString &path, Step step)
{
    // The first level is always taken, so the empty path is an empty-named child of the root;
    // an empty level in the middle is a level like any other; a trailing '/' adds nothing.
    if (m_lastReached.node && path == m_lastReached.path)
        return m_lastReached.node;
    QTreeWidgetItem *node = m_root;
    int level = 1;
    SplitText parts;
    bool resumed = false;
    for (const Landmark *landmark : {&m_lastReached, &m_lastParent}) {
        const qsizetype length = landmark->path.size();
        if (landmark->node && path.size() > length && path.at(length) == u'/' &&
            path.startsWith(landmark->path)) {
            const QString rest = path.mid(length + 1);
            if (rest.isEmpty())
                return landmark->node;
            node = landmark->node;
            level = landmark->level + 1;
            parts = SplitFirst(rest, kPathSeparator);
            resumed = true;
            break;
        }
    }
    if (!resumed)
        parts = SplitFirst(path, kPathSeparator);
    for (;; ++level) {
        if (level > kDeepestLevel)
            return nullptr;
        QTreeWidgetItem *parent = node;
        node = step(node, parts.first);
        if (!node)
            return nullptr;
        if (parts.second.isEmpty()) {
            remember(path, node, level);
            // The parent's path is the path without its last level, unless a trailing '/' hid it.
            // A node has one path: the parent remembered already keeps the one it has.
            if (parent != m_root && parent != m_lastParent.node && !path.endsWith(u'/'))
                m_lastParent = {path.left(path.size() - parts.first.size() - 1), parent, level - 1};
            return node;
        }
        parts = SplitFirst(parts.second, kPathSeparator);
    }
}

void VectorTree::remember(const QString &path, QTreeWidgetItem *node, int level)
{
    // A path that ends in '/' names its node without all of its levels: 'Arena/' + '/x' is not
    // 'x' below 'Arena'.
    if (path.endsWith(u'/'))
        return;
    m_lastReached = {path, node, level};
}

QTreeWidgetItem *VectorTree::EnsureVectorNode(const QString &path)
{
    AddVectorPath(path);
    ShowNewNodes();
    return FindVectorNode(path);
}

void VectorTree::AddVectorPath(const QString &path)
{
    walk(path, [this](QTreeWidgetItem *parent, const QString &text) {
        QTreeWidgetItem *child = childWithText(parent, text);
        return child ? child : addChild(parent, text);
    });
}

QTreeWidgetItem *VectorTree::FindVectorNode(const QString &path)
{
    ShowNewNodes(); // what it finds is in the view
    return walk(path, [this](QTreeWidgetItem *parent, const QString &text) {
        return childWithText(parent, text);
    });
}

QTreeWidgetItem *VectorTree::childWithText(QTreeWidgetItem *parent, const QString &text) const
{
    return m_children.value({parent, text});
}

QTreeWidgetItem *VectorTree::addChild(QTreeWidgetItem *parent, const QString &text)
{
    if (m_addedNodes >= kMostNodes)
        return nullptr;
    ++m_addedNodes;
    QTreeWidgetItem *child = makeNode(text, Image::RunTimeNode, Image::RunTimeNode);
    m_children.insert({parent, text}, child);
    if (!parent->treeWidget()) {
        // Not in the view yet itself: it enters the view with this child.
        parent->insertChild(sortedPosition(parent, text), child);
        return child;
    }
    m_unshown[parent].append(child);
    m_showAtTurnEnd.request();
    return child;
}

void VectorTree::ShowNewNodes()
{
    const auto unshown = std::exchange(m_unshown, {});
    for (auto it = unshown.cbegin(); it != unshown.cend(); ++it)
        showNewChildren(it.key(), it.value());
}

void VectorTree::showNewChildren(QTreeWidgetItem *parent, QList<QTreeWidgetItem *> children)
{
    const auto before = [this](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return compareNames(nameOf(a), nameOf(b)) < 0;
    };
    if (std::is_sorted(children.crbegin(), children.crend(), before))
        std::reverse(children.begin(), children.end());
    else if (!std::is_sorted(children.cbegin(), children.cend(), before))
        std::sort(children.begin(), children.end(), before);
    // Runs of new nodes that go between the same two old ones, each in one insert; from the
    // last run back, so the positions of the runs before it stay as they were.
    struct Run {
        int position;
        QList<QTreeWidgetItem *> nodes;
    };
    QList<Run> runs;
    int position = 0;
    for (QTreeWidgetItem *child : children) {
        position = sortedPosition(parent, nameOf(child), position);
        if (runs.isEmpty() || runs.last().position != position)
            runs.append(Run{position, {}});
        runs.last().nodes.append(child);
    }
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        parent->insertChildren(run->position, run->nodes);
    if (m_addedNodes > kMostOpenedNodes)
        return;
    // The parent shows its new children, and every new node with children shows its own. Only
    // nodes with children are expanded, so the view keeps few expanded nodes however large the
    // tree grows.
    parent->setExpanded(true);
    QList<QTreeWidgetItem *> pending = children;
    while (!pending.isEmpty()) {
        QTreeWidgetItem *next = pending.takeLast();
        if (next->childCount() == 0)
            continue;
        next->setExpanded(true);
        for (int i = 0; i < next->childCount(); ++i)
            pending.append(next->child(i));
    }
}

void ExpandWithDescendants(QTreeWidgetItem *node)
{
    QList<QTreeWidgetItem *> pending{node};
    while (!pending.isEmpty()) {
        QTreeWidgetItem *next = pending.takeLast();
        next->setExpanded(true);
        for (int i = 0; i < next->childCount(); ++i)
            pending.append(next->child(i));
    }
}

QString VectorTree::VectorPathOf(const QTreeWidgetItem *node)
{
    // Walked without recursion: a path may be thousands of levels deep.
    QStringList levels;
    for (; node && node->parent(); node = node->parent())
        levels.prepend(node->text(0));
    return levels.join(kPathSeparator);
}
