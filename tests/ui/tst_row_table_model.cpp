#include "row_table_model.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

struct TextRow {
    QString text;
    int slot = -1;
};

// The smallest list of the kit: one column of texts.
class TextListModel : public RowTableModel<TextRow> {
public:
    TextListModel()
        : RowTableModel({{"Text", ColumnOrder::Text, Qt::AlignLeft}}, {}, nullptr)
    {}
    TextRow *add(const QString &text)
    {
        return appendRow(std::make_unique<TextRow>(TextRow{text}));
    }
    TextRow *find(const QString &text) const
    {
        for (int i = 0; i < rowCount(); ++i) {
            if (rowAt(i)->text == text)
                return rowAt(i);
        }
        return nullptr;
    }
    void remove(const QString &text) { removeRow(find(text)); }
    void change(const QString &text, const QString &to)
    {
        TextRow *row = find(text);
        row->text = to;
        rowChanged(row);
    }
    void dropStartingWith(QChar letter)
    {
        dropRowsWhere([letter](TextRow &row) { return row.text.startsWith(letter); });
    }

protected:
    QString cell(const TextRow &row, int) const override { return row.text; }
};

class TestRowTableModel : public QObject {
    Q_OBJECT

private slots:
    void tellsTheViewsAtTheTurnEnd_data();
    void tellsTheViewsAtTheTurnEnd();
    void givesAnIndexOfARowNotYetTold();
    void keepsTheSelectionOnItsRow();
};

namespace {

// Runs the steps, a turn of the event loop at each "|": "+x" appends x, "-x" removes it,
// "x=y" changes x to y, "sort" sorts, "drop x" drops the rows starting with x.
void run(TextListModel &model, const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step == u"|")
            QCoreApplication::processEvents();
        else if (step.startsWith(u'+'))
            model.add(step.mid(1));
        else if (step.startsWith(u'-'))
            model.remove(step.mid(1));
        else if (step == u"sort")
            model.sortByColumn(0);
        else if (step.startsWith(u"drop "))
            model.dropStartingWith(step.back());
        else
            model.change(step.section(u'=', 0, 0), step.section(u'=', 1));
    }
}

QStringList shownBy(const QTreeView &view)
{
    QStringList texts;
    const QAbstractItemModel *model = view.model();
    for (int i = 0; i < model->rowCount(QModelIndex()); ++i)
        texts.append(model->data(model->index(i, 0, QModelIndex()), Qt::DisplayRole).toString());
    return texts;
}

} // namespace

void TestRowTableModel::tellsTheViewsAtTheTurnEnd_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown");   // what the views show after a last turn
    QTest::addColumn<QStringList>("inserts"); // first-last of each insert, in order

    QTest::newRow("a burst, one insert")
        << QStringList{"+a", "+b", "+c"} << QStringList{"a", "b", "c"} << QStringList{"0-2"};
    QTest::newRow("a burst a turn")
        << QStringList{"+a", "+b", "|", "+c", "+d", "+e"} << QStringList{"a", "b", "c", "d", "e"}
        << QStringList{"0-1", "2-4"};
    QTest::newRow("come and gone in one turn")
        << QStringList{"+a", "|", "+b", "-b", "+c"} << QStringList{"a", "c"}
        << QStringList{"0-0", "1-1"};
    QTest::newRow("changed before it was shown")
        << QStringList{"+a", "+b", "b=x"} << QStringList{"a", "x"} << QStringList{"0-1"};
    QTest::newRow("an old row leaves while new ones wait")
        << QStringList{"+a", "+b", "|", "+c", "-a", "+d"} << QStringList{"b", "c", "d"}
        << QStringList{"0-1", "1-2"};
    QTest::newRow("sorted before the turn ended")
        << QStringList{"+c", "|", "+a", "+b", "sort"} << QStringList{"a", "b", "c"}
        << QStringList{"0-0", "1-2"};
    QTest::newRow("dropped before the turn ended") << QStringList{"+a1", "|", "+b", "+a2", "drop a"}
                                                   << QStringList{"b"} << QStringList{"0-0", "1-2"};
    QTest::newRow("all rows sorted away and back")
        << QStringList{"+b", "+a", "sort", "|", "+c", "drop a", "drop b", "drop c"} << QStringList{}
        << QStringList{"0-1", "2-2"};
}

// Whatever happens in a turn, the views end up showing the rows the model holds, hear of the
// appended ones in one insert per turn, and the model stays consistent for them throughout.
void TestRowTableModel::tellsTheViewsAtTheTurnEnd()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, inserts);

    TextListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTreeView view;
    view.setModel(&model);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    run(model, steps);
    QCoreApplication::processEvents();

    QStringList held;
    for (int i = 0; i < model.rowCount(); ++i)
        held.append(model.rowAt(i)->text);
    QCOMPARE(held, shown);
    QCOMPARE(shownBy(view), shown);
    QStringList told;
    for (const QList<QVariant> &insert : inserted)
        told.append(QString::number(insert.at(1).toInt()) + u'-' +
                    QString::number(insert.at(2).toInt()));
    QCOMPARE(told, inserts);
}

void TestRowTableModel::givesAnIndexOfARowNotYetTold()
{
    TextListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.add(QStringLiteral("a"));
    model.add(QStringLiteral("b"));
    QCOMPARE(model.rowCount(), 2);              // the model holds them at once
    QCOMPARE(model.rowCount(QModelIndex()), 0); // the views hear of them at the turn end
    const QModelIndex second = model.index(1, 0);
    QVERIFY(second.isValid()); // asking for it tells the views now
    QCOMPARE(model.rowCount(QModelIndex()), 2);
    QCOMPARE(second.data().toString(), QStringLiteral("b"));
}

void TestRowTableModel::keepsTheSelectionOnItsRow()
{
    TextListModel model;
    QTreeView view;
    view.setModel(&model);
    run(model, {"+b", "+c", "|"});
    view.selectionModel()->setCurrentIndex(model.index(1, 0), QItemSelectionModel::SelectCurrent |
                                                                  QItemSelectionModel::Rows);
    run(model, {"+a", "-b", "sort", "+d"});
    QCoreApplication::processEvents();
    QCOMPARE(model.selectedRow(view.selectionModel())->text, QStringLiteral("c"));
    QCOMPARE(view.currentIndex().row(), 1); // a, c, d
}

QTEST_MAIN(TestRowTableModel)
#include "tst_row_table_model.moc"
