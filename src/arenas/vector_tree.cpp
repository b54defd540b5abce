#include "vector_tree.h"

#include "commands.h"
#include "painted_icon.h"
#include "split_text.h"

#include <QTreeWidget>

namespace {

const QString kPathSeparator = QStringLiteral("/");

// A node that keeps its name beside the view's copy, so that a search of its siblings reads the
// name itself rather than a copy taken out through QVariant.
class VectorNode final : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    explicit VectorNode(const QString &name)
        : QTreeWidgetItem(QStringList{name}, kType)
        , m_name(name)
    {}
    const QString &name() const { return m_name; }

private:
    QString m_name;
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

// Lower bound of text among the children of parent, which are kept in locale order.
int VectorTree::sortedPosition(const QTreeWidgetItem *parent, const QString &text) const
{
    int low = 0;
    int high = parent->childCount();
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
    m_root->addChild(makeNode(QStringLiteral("Arena"), Image::ArenaNode, Image::ArenaSelected));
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
    auto *node = new VectorNode(text);
    node->setData(0, kImageRole, int(image));
    node->setData(0, kSelectedImageRole, int(selectedImage));
    node->setIcon(0, nodeIcon(image, selectedImage));
    return node;
}

template <typename Step>
QTreeWidgetItem *VectorTree::walk(const QString &path, Step step) const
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
            if (parent != m_root && !path.endsWith(u'/'))
                m_lastParent = {path.left(path.size() - parts.first.size() - 1), parent, level - 1};
            return node;
        }
        parts = SplitFirst(parts.second, kPathSeparator);
    }
}

void VectorTree::remember(const QString &path, QTreeWidgetItem *node, int level) const
{
    // A path that ends in '/' names its node without all of its levels: 'Arena/' + '/x' is not
    // 'x' below 'Arena'.
    if (path.endsWith(u'/'))
        return;
    m_lastReached = {path, node, level};
}

QTreeWidgetItem *VectorTree::EnsureVectorNode(const QString &path)
{
    return walk(path, [this](QTreeWidgetItem *parent, const QString &text) {
        QTreeWidgetItem *child = childWithText(parent, text);
        return child ? child : const_cast<VectorTree *>(this)->addChild(parent, text);
    });
}

QTreeWidgetItem *VectorTree::FindVectorNode(const QString &path) const
{
    return walk(path, [this](QTreeWidgetItem *parent, const QString &text) {
        return childWithText(parent, text);
    });
}

QTreeWidgetItem *VectorTree::childWithText(QTreeWidgetItem *parent, const QString &text) const
{
    const int position = sortedPosition(parent, text);
    QTreeWidgetItem *child = position < parent->childCount() ? parent->child(position) : nullptr;
    return child && nameOf(child) == text ? child : nullptr;
}

QTreeWidgetItem *VectorTree::addChild(QTreeWidgetItem *parent, const QString &text)
{
    if (m_addedNodes >= kMostNodes)
        return nullptr;
    ++m_addedNodes;
    QTreeWidgetItem *child = makeNode(text, Image::RunTimeNode, Image::RunTimeNode);
    parent->insertChild(sortedPosition(parent, text), child);
    // The parent shows its new child. Only nodes with children are expanded, so the view keeps
    // few expanded nodes however large the tree grows, and an insert costs the same at any size.
    parent->setExpanded(true);
    return child;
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
