/*
 * Tests VectorTree, which mirrors slash-separated vector paths as nodes of a QTreeWidget under a
 * root and a fixed Arena node. EnsureVectorNode walks a path creating missing levels while
 * FindVectorNode only looks, and the two are checked against each other, against sibling order by
 * QString::localeAwareCompare, and against the limits on depth, node count and opened nodes.
 * AddVectorPath queues paths that reach the view only when ShowNewNodes runs or the event loop
 * turns, and those tests compare the outcome with a tree built node by node. pathsOf turns a tree
 * into a comparable list of quoted paths.
 */
#include "vector_tree.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

class TestVectorTree : public QObject {
    Q_OBJECT

private slots:
    void startsWithItsTwoNodes();
    void walksPaths_data();
    void walksPaths();
    void keepsSiblingsInOrder();
    void findsAmongNamesTheLocaleTakesAsEqual();
    void ordersSiblingsAsTheDesktop_data();
    void ordersSiblingsAsTheDesktop();
    void walksFromTheLastNodeReached_data();
    void walksFromTheLastNodeReached();
    void findsWithoutCreating();
    void stopsAtTheDeepestLevel();
    void stopsGrowingAtItsMostNodes();
    void opensNewNodesUpToItsMostOpened_data();
    void opensNewNodesUpToItsMostOpened();
    void showsABurstAsNodesMadeOneByOne_data();
    void showsABurstAsNodesMadeOneByOne();
    void goesWithNodesNotYetShown();
};

namespace {

// The tree as text: every node's path, depth first.
QStringList pathsOf(QTreeWidgetItem *node)
{
    QStringList paths;
    for (int i = 0; i < node->childCount(); ++i) {
        // Each path is quoted so an empty-named node shows as "" rather than vanishing into the
        // list.
        paths.append(u'"' + VectorTree::VectorPathOf(node->child(i)) + u'"');
        // Children follow their parent, so the list is a depth-first walk in sibling order.
        paths += pathsOf(node->child(i));
    }
    return paths;
}

} // namespace

void TestVectorTree::startsWithItsTwoNodes()
{
    QTreeWidget view;
    VectorTree tree(&view, {});
    // Constructing the tree alone puts the root and its Arena child in the view, with images 1 and
    // 2 and 3 and 4 for normal and selected.
    QCOMPARE(view.topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree.root();
    QCOMPARE(root->text(0), QStringLiteral("General Chat"));
    QCOMPARE(root->data(0, VectorTree::kImageRole).toInt(), 1);
    QCOMPARE(root->data(0, VectorTree::kSelectedImageRole).toInt(), 2);
    QCOMPARE(root->childCount(), 1);
    QCOMPARE(root->child(0)->text(0), QStringLiteral("Arena"));
    QCOMPARE(root->child(0)->data(0, VectorTree::kImageRole).toInt(), 3);
    QCOMPARE(root->child(0)->data(0, VectorTree::kSelectedImageRole).toInt(), 4);
    QCOMPARE(VectorTree::VectorPathOf(root), QString());
    QCOMPARE(VectorTree::VectorPathOf(root->child(0)), QStringLiteral("Arena"));
}

void TestVectorTree::walksPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("nodePath");
    QTest::addColumn<QStringList>("tree");

    // Each row gives a path, the path of the node it yields and the whole tree as pathsOf prints
    // it.
    QTest::newRow("existing level") << "Arena"
                                    << "Arena" << QStringList{"\"Arena\""};
    QTest::newRow("deeper, creating the levels on the way")
        << "Arena/PSP/Action"
        << "Arena/PSP/Action" << QStringList{"\"Arena\"", "\"Arena/PSP\"", "\"Arena/PSP/Action\""};
    // An empty path yields one empty-named node under the root, sorted ahead of Arena.
    QTest::newRow("empty path: an empty-named node under the root")
        << ""
        << "" << QStringList{"\"\"", "\"Arena\""};
    // A trailing slash is dropped, while an empty level in the middle or at the start becomes a
    // real node with an empty name.
    QTest::newRow("trailing slash adds nothing")
        << "Arena/PSP/"
        << "Arena/PSP" << QStringList{"\"Arena\"", "\"Arena/PSP\""};
    QTest::newRow("empty level in the middle is a level")
        << "Arena//x"
        << "Arena//x" << QStringList{"\"Arena\"", "\"Arena/\"", "\"Arena//x\""};
    QTest::newRow("leading slash") << "/x"
                                   << "/x" << QStringList{"\"\"", "\"/x\"", "\"Arena\""};
    // Lower-case arena is a new node beside Arena.
    QTest::newRow("letter case counts") << "arena"
                                        << "arena" << QStringList{"\"Arena\"", "\"arena\""};
}

void TestVectorTree::walksPaths()
{
    QFETCH(QString, path);
    QFETCH(QString, nodePath);
    QFETCH(QStringList, tree);

    QTreeWidget view;
    VectorTree vectors(&view, {});
    QTreeWidgetItem *node = vectors.EnsureVectorNode(path);
    QCOMPARE(VectorTree::VectorPathOf(node), nodePath);
    // Walking the same path again must return the same node without adding one, and FindVectorNode
    // must reach it too.
    QCOMPARE(vectors.EnsureVectorNode(path), node);
    QCOMPARE(vectors.FindVectorNode(path), node);
    // Only the Arena node directly under the root carries image 3; every created node gets image
    // 0.
    QCOMPARE(node->data(0, VectorTree::kImageRole).toInt(),
             node->parent() == vectors.root() && node->text(0) == u"Arena" ? 3 : 0);
    QCOMPARE(pathsOf(vectors.root()), tree);
}

void TestVectorTree::keepsSiblingsInOrder()
{
    QTreeWidget view;
    VectorTree tree(&view, {});
    for (const char *name : {"XBox", "GameCube", "PSP", "PlayStation 2", "3DO"})
        tree.EnsureVectorNode(QStringLiteral("Arena/") + QString::fromLatin1(name));
    QTreeWidgetItem *arena = tree.FindVectorNode(QStringLiteral("Arena"));
    QStringList names;
    for (int i = 0; i < arena->childCount(); ++i)
        names.append(arena->child(i)->text(0));
    QStringList sorted = names;
    // The expected order is the locale's own comparison, the one the siblings are checked against.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    QCOMPARE(names, sorted);
    QCOMPARE(names.size(), 5);
    // Arena is expanded once it has children.
    QVERIFY(arena->isExpanded());
}

void TestVectorTree::findsAmongNamesTheLocaleTakesAsEqual()
{
    // Soft hyphens are ignored by collation: these names differ only in them.
    const auto name = [](int i) {
        // Name i puts a soft hyphen after each letter whose bit is set in i, so the eleven letters
        // allow 2048 distinct names, of which 300 are used.
        const QString letters = QStringLiteral("roomsforall");
        QString text;
        for (int at = 0; at < letters.size(); ++at) {
            text += letters[at];
            if (i & (1 << at))
                text += QChar(0x00AD);
        }
        return text;
    };
    // Where the locale ignores soft hyphens (Japanese: tst_vector_tree_japanese) they are all
    // ties; elsewhere they are ordinary names, and each is found all the same.
    QTreeWidget view;
    VectorTree tree(&view, {});
    QList<QTreeWidgetItem *> nodes;
    for (int i = 0; i < 300; ++i)
        nodes.append(tree.EnsureVectorNode(QStringLiteral("Arena/") + name(i * 7 % 300)));
    QTreeWidgetItem *arena = tree.FindVectorNode(QStringLiteral("Arena"));
    // 300 children means no two names were merged, even where collation calls them equal.
    QCOMPARE(arena->childCount(), 300);
    for (int i = 0; i < 300; ++i) {
        const QString path = QStringLiteral("Arena/") + name(i * 7 % 300);
        QCOMPARE(tree.FindVectorNode(path), nodes[i]);
        QCOMPARE(tree.EnsureVectorNode(path), nodes[i]);
        QCOMPARE(VectorTree::VectorPathOf(nodes[i]), path);
    }
    QCOMPARE(arena->childCount(), 300);
}

void TestVectorTree::ordersSiblingsAsTheDesktop_data()
{
    QTest::addColumn<QStringList>("names");

    // Each row is a list of sibling names inserted under Arena in the given order.
    QTest::newRow("letter case and accents")
        << QStringList{"b", "B", "a", "A", "\u00e9t\u00e9", "ete", "Ete", "\u00c9t\u00e9", "z"};
    QTest::newRow("digits and punctuation")
        << QStringList{"room 10", "room 9", "room-9", "room_9", "room9", "Room 1", "!top", "10"};
    QTest::newRow("kana, kanji and width")
        << QStringList{"\u3042", "\u30a2", "\uff71", "\u4e9c", "\u304b",
                       "\u30ab", "\u304c", "\u30ac", "a",      "\uff41"};
    // Texts that may compare equal: the later one goes behind its equals.
    QTest::newRow("composed and decomposed")
        << QStringList{"\u00e9", "e\u0301", "\u00e9", "e", "E\u0301"};
}

void TestVectorTree::ordersSiblingsAsTheDesktop()
{
    QFETCH(QStringList, names);

    QTreeWidget view;
    VectorTree tree(&view, {});
    for (const QString &name : names)
        QVERIFY(tree.EnsureVectorNode(QStringLiteral("Arena/") + name));
    QTreeWidgetItem *arena = tree.FindVectorNode(QStringLiteral("Arena"));
    QStringList shown;
    for (int i = 0; i < arena->childCount(); ++i)
        shown.append(arena->child(i)->text(0));
    // Each name once, in the order the desktop's own comparison gives, equals in code unit
    // order.
    QStringList expected;
    // Repeated names collapse into one node, so the expected list keeps each name once.
    for (const QString &name : names) {
        if (!expected.contains(name))
            expected.append(name);
    }
    std::sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
        const int byLocale = QString::localeAwareCompare(a, b);
        // Ties under the locale are broken by comparing code units, so names the locale treats as
        // equal still have a fixed order.
        return byLocale != 0 ? byLocale < 0 : a < b;
    });
    QCOMPARE(shown, expected);
    for (const QString &name : names) {
        QVERIFY(tree.FindVectorNode(QStringLiteral("Arena/") + name));
        // Each name must lead back to a node with exactly that text, not to an equal-comparing
        // neighbour.
        QCOMPARE(tree.FindVectorNode(QStringLiteral("Arena/") + name)->text(0), name);
    }
}

void TestVectorTree::walksFromTheLastNodeReached_data()
{
    // Paths walked one after the other, each then compared against a fresh tree's walk.
    QTest::addColumn<QStringList>("paths");

    // Siblings under one parent, then a deeper child of the first of them.
    QTest::newRow("siblings") << QStringList{"Arena/Wide/a", "Arena/Wide/b", "Arena/Wide/a/x"};
    QTest::newRow("below the last") << QStringList{"Arena/PSP", "Arena/PSP/Action", "Arena/PSP/"};
    QTest::newRow("trailing slash then an empty level")
        << QStringList{"Arena/", "Arena//x", "Arena/x", "Arena/x/"};
    QTest::newRow("empty levels") << QStringList{"Arena//x", "Arena//y", "Arena/", "Arena//",
                                                 "Arena///z"};
    QTest::newRow("empty path, then a leading slash") << QStringList{"", "/x", "/", "//y", "x"};
    // Names sharing a beginning check that a node whose name is only a prefix is not taken for the
    // one sought.
    QTest::newRow("longer name with the same beginning")
        << QStringList{"Arena/PS", "Arena/PSP/x", "Arena/PS/y", "Arena/P"};
}

void TestVectorTree::walksFromTheLastNodeReached()
{
    QFETCH(QStringList, paths);

    QTreeWidget view;
    VectorTree tree(&view, {});
    for (const QString &path : paths) {
        QTreeWidget freshView;
        VectorTree fresh(&freshView, {});
        // The fresh tree walks every path up to and including the current one, building what the
        // long-lived tree should hold by now.
        for (const QString &earlier : paths) {
            fresh.EnsureVectorNode(earlier);
            // Comparing addresses, not texts, stops at this very element, so a path listed twice
            // still counts its earlier copies.
            if (&earlier == &path)
                break;
        }
        QTreeWidgetItem *node = tree.EnsureVectorNode(path);
        QVERIFY(node);
        QCOMPARE(VectorTree::VectorPathOf(node),
                 VectorTree::VectorPathOf(fresh.FindVectorNode(path)));
        // The whole tree must match, catching nodes put under the wrong parent by a walk that
        // began where the previous one ended.
        QCOMPARE(pathsOf(tree.root()), pathsOf(fresh.root()));
    }
    // Found again in any order, also from a walk that ended somewhere else.
    for (const QString &path : paths) {
        QTreeWidgetItem *found = tree.FindVectorNode(path);
        // Looking up Arena moves the last node reached elsewhere before the path is walked again.
        tree.FindVectorNode(QStringLiteral("Arena"));
        QCOMPARE(tree.EnsureVectorNode(path), found);
    }
}

void TestVectorTree::findsWithoutCreating()
{
    QTreeWidget view;
    VectorTree tree(&view, {});
    QCOMPARE(tree.FindVectorNode(QStringLiteral("Arena/PSP")), nullptr);
    QCOMPARE(tree.FindVectorNode(QStringLiteral("Nowhere")), nullptr);
    // An empty path names no node unless one was created for it.
    QCOMPARE(tree.FindVectorNode(QString()), nullptr);
    // Failed lookups leave the tree as it started.
    QCOMPARE(tree.root()->childCount(), 1);
    QCOMPARE(tree.root()->child(0)->childCount(), 0);
}

void TestVectorTree::stopsAtTheDeepestLevel()
{
    QTreeWidget view;
    VectorTree tree(&view, {});
    view.show();
    QString deepest = QStringLiteral("Arena");
    // Starting from Arena, each pass adds one level, so deepest has exactly kDeepestLevel levels;
    // with a bound of 3 it would read Arena/l/l.
    for (int level = 2; level <= VectorTree::kDeepestLevel; ++level)
        deepest += QStringLiteral("/l");
    // As deep as one datagram can carry.
    const QString tooDeep = deepest + QStringLiteral("/l").repeated(32000);

    // A path past the bound is refused as a whole, yet the levels up to the bound are created, as
    // the next lookup shows, and nothing is added below them.
    QCOMPARE(tree.EnsureVectorNode(tooDeep), nullptr);
    QCOMPARE(tree.FindVectorNode(tooDeep), nullptr);
    QTreeWidgetItem *last = tree.FindVectorNode(deepest);
    QVERIFY(last);
    QCOMPARE(last->childCount(), 0);
    QCOMPARE(VectorTree::VectorPathOf(last), deepest);
    QCOMPARE(tree.EnsureVectorNode(deepest), last);
    // The view lays out and shows the whole chain.
    view.setCurrentItem(last);
    // grab() paints the view, which has to lay out the whole chain of nested items.
    view.grab();
}

void TestVectorTree::stopsGrowingAtItsMostNodes()
{
    QTreeWidget view;
    VectorTree tree(&view, {});
    // Every one the engine sends up to the most, under one vector, besides the two the tree
    // starts with.
    QTreeWidgetItem *wide = tree.EnsureVectorNode(QStringLiteral("Arena/Wide"));
    for (int i = 1; i < VectorTree::kMostNodes; ++i) {
        // Names are zero-padded to six digits, so r000001 up to the last index all have the same
        // width.
        if (!tree.EnsureVectorNode(QStringLiteral("Arena/Wide/r%1").arg(i, 6, 10, QChar(u'0'))))
            QFAIL(qPrintable(QStringLiteral("sub-vector %1 refused").arg(i)));
    }
    QCOMPARE(wide->childCount(), VectorTree::kMostNodes - 1);
    // Once full, the tree refuses any new node, whether a sibling, a child of an existing node or
    // a new node directly under Arena.
    QCOMPARE(tree.EnsureVectorNode(QStringLiteral("Arena/Wide/one too many")), nullptr);
    QCOMPARE(tree.EnsureVectorNode(QStringLiteral("Arena/Wide/r000002/below")), nullptr);
    QCOMPARE(tree.FindVectorNode(QStringLiteral("Arena/Wide/r000002/below")), nullptr);
    QCOMPARE(tree.EnsureVectorNode(QStringLiteral("Arena/Other")), nullptr);
    QCOMPARE(wide->childCount(), VectorTree::kMostNodes - 1);
    // What is there is still found and entered.
    QTreeWidgetItem *known = tree.EnsureVectorNode(QStringLiteral("Arena/Wide/r099999"));
    QVERIFY(known);
    QCOMPARE(VectorTree::VectorPathOf(known), QStringLiteral("Arena/Wide/r099999"));
    QCOMPARE(tree.FindVectorNode(QStringLiteral("Arena/Wide/r000001"))->parent(), wide);
}

void TestVectorTree::opensNewNodesUpToItsMostOpened_data()
{
    QTest::addColumn<bool>("burst");
    QTest::newRow("one by one") << false;
    QTest::newRow("in a burst") << true;
}

void TestVectorTree::opensNewNodesUpToItsMostOpened()
{
    QFETCH(bool, burst);
    QTreeWidget view;
    VectorTree tree(&view, {});
    // add either queues the path for ShowNewNodes or creates it at once, so both rows run the same
    // steps.
    const auto add = [&](const QString &path) {
        if (burst)
            tree.AddVectorPath(path);
        else
            tree.EnsureVectorNode(path);
    };
    // Deep paths of ten levels, until the tree holds as many nodes as it opens.
    int chains = 0;
    // Each chain is ten new nodes, c%1 and nine single letters, so the loop stops before the
    // chains' nodes would exceed kMostOpenedNodes.
    while ((chains + 1) * 10 <= VectorTree::kMostOpenedNodes) {
        add(QStringLiteral("Arena/c%1/a/b/c/d/e/f/g/h/i").arg(chains++));
        // In a burst the queue is flushed every 97 chains, leaving a partial batch for the call
        // after the loop.
        if (chains % 97 == 0 || !burst)
            tree.ShowNewNodes();
    }
    tree.ShowNewNodes();
    QTreeWidgetItem *opened = tree.FindVectorNode(QStringLiteral("Arena/c0/a/b/c/d/e/f/g/h"));
    QVERIFY(opened);
    QVERIFY(opened->isExpanded());
    QVERIFY(tree.FindVectorNode(QStringLiteral("Arena"))->isExpanded());

    // These go past the bound: a new chain, a child of a leaf, and a new child of an already open
    // node.
    add(QStringLiteral("Arena/past/a/b"));
    add(QStringLiteral("Arena/c0/a/b/c/d/e/f/g/h/i/j"));
    add(QStringLiteral("Arena/c0/a/beside"));
    tree.ShowNewNodes();
    // Past the bound a new path is in the tree, its first node in sight, the rest closed.
    QTreeWidgetItem *past = tree.FindVectorNode(QStringLiteral("Arena/past"));
    QVERIFY(past);
    QVERIFY(!past->isHidden());
    QVERIFY(!past->isExpanded());
    QVERIFY(tree.FindVectorNode(QStringLiteral("Arena/past/a/b")));
    QVERIFY(!tree.FindVectorNode(QStringLiteral("Arena/past/a"))->isExpanded());
    // Nodes already open stay open, and a new child of one is in sight; a node that had none
    // stays closed over its first.
    QVERIFY(opened->isExpanded());
    QVERIFY(tree.FindVectorNode(QStringLiteral("Arena/c0/a"))->isExpanded());
    QVERIFY(!tree.FindVectorNode(QStringLiteral("Arena/c0/a/beside"))->isHidden());
    QVERIFY(tree.FindVectorNode(QStringLiteral("Arena/c0/a/b/c/d/e/f/g/h/i/j")));
    QVERIFY(!tree.FindVectorNode(QStringLiteral("Arena/c0/a/b/c/d/e/f/g/h/i"))->isExpanded());
}

// Each row is a burst of paths added after three starting rooms; reversed and shuffled orders
// check that the result does not depend on arrival order.
void TestVectorTree::showsABurstAsNodesMadeOneByOne_data()
{
    QTest::addColumn<QStringList>("burst");

    QStringList rooms;
    for (int i = 0; i < 300; ++i)
        rooms.append(QStringLiteral("Arena/Wide/room %1").arg(1000 + i));
    QStringList reversed = rooms;
    std::reverse(reversed.begin(), reversed.end());
    QStringList shuffled = rooms;
    // The shuffled order differs from run to run, since the global generator is seeded by the
    // system.
    std::shuffle(shuffled.begin(), shuffled.end(), *QRandomGenerator::global());
    QTest::newRow("in name order") << rooms;
    QTest::newRow("against it") << reversed;
    QTest::newRow("shuffled") << shuffled;
    QTest::newRow("between the nodes there were")
        << QStringList{"Arena/Wide/room 1150", "Arena/Wide/a",         "Arena/Wide/room 1000",
                       "Arena/Wide/zz",        "Arena/Wide/room 1001", "Arena/Wide/room 1299"};
    // Mixes new parents, new levels below an existing room, a new top-level name, an empty path
    // and an empty level.
    QTest::newRow("new levels below new nodes")
        << QStringList{"Arena/New/b/c", "Arena/Wide/room 1005/x/y",
                       "Arena/New/a",   "Other/p/q",
                       "Arena/New/b/a", "",
                       "Arena/Wide//e"};
}

// Nodes added in one turn reach the view at its end, where it shows them as nodes made one by
// one would be: in the same order, the nodes with children expanded, the selection kept.
void TestVectorTree::showsABurstAsNodesMadeOneByOne()
{
    QFETCH(QStringList, burst);

    const QStringList before{"Arena/Wide/room 1100", "Arena/Wide/room 1200", "Arena/Wide/b"};
    QTreeWidget expectedView;
    VectorTree expected(&expectedView, {});
    QTreeWidget view;
    VectorTree tree(&view, {});
    // The model tester watches every change signal of the view's model and fails the test on an
    // inconsistent one.
    QAbstractItemModelTester tester(view.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const QString &path : before) {
        expected.EnsureVectorNode(path);
        tree.EnsureVectorNode(path);
    }
    QTreeWidgetItem *selected = tree.FindVectorNode(QStringLiteral("Arena/Wide/room 1200"));
    // The selection is set before the burst so it can be checked to survive the deferred
    // insertion.
    view.setCurrentItem(selected);

    for (const QString &path : burst) {
        expected.EnsureVectorNode(path);
        tree.AddVectorPath(path);
    }
    // Processing events ends the turn, where the queued nodes are put into the view.
    QCoreApplication::processEvents();

    QCOMPARE(pathsOf(tree.root()), pathsOf(expected.root()));
    QCOMPARE(view.currentItem(), selected);
    QCOMPARE(view.selectedItems(), QList<QTreeWidgetItem *>{selected});
    // A stack of matching node pairs walks both trees in step; their shapes already match from the
    // pathsOf check, so child indexes line up.
    QList<std::pair<QTreeWidgetItem *, QTreeWidgetItem *>> pending{{tree.root(), expected.root()}};
    while (!pending.isEmpty()) {
        const auto [node, expectedNode] = pending.takeLast();
        QVERIFY2(node->isExpanded() == expectedNode->isExpanded(),
                 qPrintable(VectorTree::VectorPathOf(node)));
        for (int i = 0; i < node->childCount(); ++i)
            pending.append(std::pair(node->child(i), expectedNode->child(i)));
    }
    // Each burst path leads to a node with the same path as in the tree built node by node.
    for (const QString &path : burst)
        QCOMPARE(VectorTree::VectorPathOf(tree.FindVectorNode(path)),
                 VectorTree::VectorPathOf(expected.FindVectorNode(path)));
}

// A tree that goes before the turn ends takes the nodes it did not show with it (a leak check
// under the sanitizers), and the view keeps the nodes it had.
void TestVectorTree::goesWithNodesNotYetShown()
{
    QTreeWidget view;
    {
        // The tree goes out of scope before processEvents, so its queued nodes are never shown.
        VectorTree tree(&view, {});
        tree.AddVectorPath(QStringLiteral("Arena/a/b/c"));
        tree.AddVectorPath(QStringLiteral("Other"));
    }
    QCoreApplication::processEvents();
    // Only the nodes built by the constructor remain in the view: the root with Arena under it.
    QCOMPARE(view.topLevelItemCount(), 1);
    QCOMPARE(pathsOf(view.topLevelItem(0)), QStringList{"\"Arena\""});
}

// QTEST_MAIN supplies main() with the application object the widgets need; the moc include is
// required because the Q_OBJECT test class is declared in this source file.
QTEST_MAIN(TestVectorTree)
#include "tst_vector_tree.moc"
