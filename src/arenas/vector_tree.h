#pragma once

#include "turn_end_call.h"

#include <QCollator>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

void ExpandWithDescendants(QTreeWidgetItem *node);

// The arena hierarchy as a tree that only grows: nodes are added for every vector the engine
// reports or the user enters, siblings kept in the desktop's alphabetical order.
class VectorTree {
public:
    // Pictures of the nodes, indexed as the tree's image list.
    enum class Image : qint8 {
        RunTimeNode = 0,
        RootNode = 1,
        RootSelected = 2,
        ArenaNode = 3,
        ArenaSelected = 4
    };
    // Deeper levels get no node. Real arenas are a handful of levels deep, while a path of
    // thousands (one datagram holds 32,000) would overflow the stack in the view's recursive
    // layout and make every later insert relay out the whole chain.
    static constexpr int kDeepestLevel = 100;
    // Nor does the tree grow past this many nodes besides the two it starts with. A big world
    // has tens of thousands of vectors, while every datagram can bring a hundred new levels:
    // unbounded, the tree would take whatever memory a flood of such paths asks for.
    static constexpr int kMostNodes = 100'000;
    // New nodes open as they come while the tree holds at most this many; past it they come
    // closed, for the user to open. After every insert the view lays out each open row again, so
    // a flood of deep paths, all open, would make every later sub-vector cost a frame or more.
    static constexpr int kMostOpenedNodes = 5'000;
    static constexpr int kImageRole = Qt::UserRole + 1;
    static constexpr int kSelectedImageRole = Qt::UserRole + 2;

    VectorTree(QTreeWidget *view, QList<QIcon> images);
    ~VectorTree();
    VectorTree(const VectorTree &) = delete;
    VectorTree &operator=(const VectorTree &) = delete;

    QTreeWidget *view() const { return m_view; }
    QTreeWidgetItem *root() const { return m_root; }

    // The node of the path, creating the missing nodes on the way; nullptr for a path deeper
    // than kDeepestLevel, whose levels are made down to that depth, or where the tree holds
    // kMostNodes already. The view shows the new nodes at once.
    QTreeWidgetItem *EnsureVectorNode(const QString &path);
    // The same, but the view gets the new nodes at the end of this turn of the event loop, with
    // all the others made in it: a burst of sub-vectors costs it one insert per run of siblings.
    void AddVectorPath(const QString &path);
    // The same walk without creating anything; nullptr where a level is missing or too deep.
    QTreeWidgetItem *FindVectorNode(const QString &path);
    // Shows the view the nodes made since it was last shown them.
    void ShowNewNodes();
    static QString VectorPathOf(const QTreeWidgetItem *node);

    // The order of siblings: the desktop's alphabetical order, as QString::localeAwareCompare.
    int compareNames(const QString &a, const QString &b) const;

private:
    // A node a walk reached, to start the next walk of a path below it from there: a burst of
    // sub-vectors of one vector walks only the last level of each.
    struct Landmark {
        QString path;
        QTreeWidgetItem *node = nullptr;
        int level = 0;
    };

    template <typename Step>
    QTreeWidgetItem *walk(const QString &path, Step step);
    void remember(const QString &path, QTreeWidgetItem *node, int level);
    QTreeWidgetItem *childWithText(QTreeWidgetItem *parent, const QString &text) const;
    QTreeWidgetItem *addChild(QTreeWidgetItem *parent, const QString &text);
    // Where text goes among the children of parent from position `from` on.
    int sortedPosition(const QTreeWidgetItem *parent, const QString &text, int from = 0) const;
    void showNewChildren(QTreeWidgetItem *parent, QList<QTreeWidgetItem *> children);
    QTreeWidgetItem *makeNode(const QString &text, Image image, Image selectedImage);
    QIcon nodeIcon(Image image, Image selectedImage);

    // Every node by its parent and name: a walk finds a child without comparing names in the
    // desktop's order, the view's nodes and those it has not been shown yet alike.
    struct ChildKey {
        const QTreeWidgetItem *parent;
        QString name;
        friend bool operator==(const ChildKey &, const ChildKey &) = default;
        friend size_t qHash(const ChildKey &key, size_t seed)
        {
            return qHashMulti(seed, key.parent, key.name);
        }
    };

    QTreeWidget *m_view;
    QList<QIcon> m_images;
    QHash<int, QIcon> m_nodeIcons;
    QTreeWidgetItem *m_root;
    QCollator m_collator;
    int m_addedNodes = 0;
    QHash<ChildKey, QTreeWidgetItem *> m_children;
    // The last node reached and its parent; nodes are never removed, so both stay valid.
    Landmark m_lastReached;
    Landmark m_lastParent;
    // Nodes made for a parent in the view that the view has not been shown yet, by parent. Their
    // own children are theirs already: a node enters the view with everything below it.
    QHash<QTreeWidgetItem *, QList<QTreeWidgetItem *>> m_unshown;
    TurnEndCall m_showAtTurnEnd{[this] { ShowNewNodes(); }};
};
