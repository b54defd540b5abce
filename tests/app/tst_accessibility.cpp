/*
 * Walks the main form and the windows open at start, and requires every visible control to carry a
 * non-blank accessible name; it then checks the main panes' names one by one. accessibleName asks
 * Qt's accessibility layer, isControl picks the widgets that must be named, and describe turns
 * each failure into a readable widget path.
 */
#include "form_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

namespace {

// What a screen reader says a control is.
QString accessibleName(QWidget *widget)
{
    // A widget with no accessible interface counts as having no name.
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
    return interface ? interface->text(QAccessible::Name) : QString();
}

bool isControl(QWidget *widget)
{
    if (qobject_cast<QHeaderView *>(widget))
        return false; // part of its list, whose columns have their captions
    // A label showing a pixmap is a picture and must be named; a text label is skipped.
    if (auto *label = qobject_cast<QLabel *>(widget))
        return !label->pixmap().isNull(); // a picture says nothing by itself
    return qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget) ||
           qobject_cast<QAbstractItemView *>(widget) || qobject_cast<QComboBox *>(widget) ||
           qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QTabBar *>(widget);
}

QString describe(QWidget *widget)
{
    QStringList path;
    // Builds the path from the top window down, using the class name for any unnamed widget, for
    // example "QWidget/QToolButton".
    for (QWidget *w = widget; w; w = w->parentWidget())
        path.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                               : w->objectName());
    return path.join(u'/');
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void namesEveryControl();
    void namesThePanes_data();
    void namesThePanes();
};

void TestAccessibility::namesEveryControl()
{
    FormFixture fixture;
    fixture.form().show();
    QList<QWidget *> windows{&fixture.form()};
    windows += fixture.rooms().windowsAtStart();
    QStringList nameless;
    int examined = 0;
    for (QWidget *window : windows) {
        window->show();
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            // Parts of another window (a menu, a dialog) are walked with it.
            if (widget->window() != window || !widget->isVisibleTo(window) || !isControl(widget))
                continue;
            ++examined;
            // A name made only of whitespace counts as nameless.
            if (accessibleName(widget).trimmed().isEmpty())
                nameless.append(describe(widget));
        }
    }
    if (!nameless.isEmpty())
        qWarning().noquote() << nameless.join(u'\n');
    QCOMPARE(nameless, QStringList{});
    // The walk saw the windows and their controls: an empty or hidden window names nothing. The
    // program had 14 windows and 95 controls when this was written.
    QVERIFY2(windows.size() >= 14, qPrintable(QString::number(windows.size())));
    QVERIFY2(examined >= 90, qPrintable(QString::number(examined)));
}

void TestAccessibility::namesThePanes_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("name");

    QTest::newRow("path") << "VectorEdit"
                          << "Arena path";
    QTest::newRow("tree") << "VectorTreeView"
                          << "Arenas";
    QTest::newRow("sub-vectors") << "VectorListView"
                                 << "Arenas in this arena";
    QTest::newRow("users") << "UserListView"
                           << "Users";
    QTest::newRow("room") << "ChatEdit"
                          << "Chat room";
    QTest::newRow("chat") << "ChatLogMemo"
                          << "Chat";
    QTest::newRow("input") << "ChatInputEdit"
                           << "Chat message";
    QTest::newRow("send") << "SendChatInputSpeedButton"
                          << "Send";
}

void TestAccessibility::namesThePanes()
{
    QFETCH(QString, pane);
    QFETCH(QString, name);

    FormFixture fixture;
    // Looked up by object name among all of the form's descendants.
    QWidget *widget = fixture.form().findChild<QWidget *>(pane);
    QVERIFY(widget);
    QCOMPARE(accessibleName(widget), name);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
