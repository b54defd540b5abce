/*
 * Checks DataFolderFrom, which picks the folder for the program's data from XDG_DATA_HOME, HOME
 * and the home in the user's password entry, and which gives an empty string instead of a folder
 * that is not the user's own. Each data row holds the three inputs and the expected folder. The
 * test function passes them with a fixed user id and an owner lookup, so no real file system is
 * read.
 */
#include "app_data_folder.h"

#include <QTest>

class TestAppDataFolder : public QObject {
    Q_OBJECT

private slots:
    void isTheUsersOwnOrNone_data();
    void isTheUsersOwnOrNone();
};

void TestAppDataFolder::isTheUsersOwnOrNone_data()
{
    // The first three columns are the inputs in the order the rows prefer them; an empty cell
    // means that source gives nothing.
    QTest::addColumn<QString>("xdgDataHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("passwordHome");
    QTest::addColumn<QString>("folder");

    QTest::newRow("XDG_DATA_HOME first") << "/home/amy/data"
                                         << "/home/amy"
                                         << "/home/amy"
                                         << "/home/amy/data/TovrelUI";
    // A relative XDG_DATA_HOME falls through to HOME plus .local/share, as if it were unset.
    QTest::newRow("a relative XDG_DATA_HOME is ignored") << "data"
                                                         << "/home/amy"
                                                         << ""
                                                         << "/home/amy/.local/share/TovrelUI";
    QTest::newRow("HOME without XDG_DATA_HOME") << ""
                                                << "/home/amy/"
                                                << ""
                                                << "/home/amy/.local/share/TovrelUI";
    QTest::newRow("empty HOME: the user's entry") << ""
                                                  << ""
                                                  << "/home/amy"
                                                  << "/home/amy/.local/share/TovrelUI";
    QTest::newRow("no home at all: none, never at the root") << ""
                                                             << ""
                                                             << ""
                                                             << "";
    // A home of "/" is refused even though it is given twice, so the data never lands at the file
    // system root.
    QTest::newRow("a home at the root: none") << ""
                                              << "/"
                                              << "/"
                                              << "";
    QTest::newRow("a home of another user: none") << ""
                                                  << "/home/bob"
                                                  << ""
                                                  << "";
    QTest::newRow("XDG_DATA_HOME of another user: none") << "/home/bob/data"
                                                         << "/home/amy"
                                                         << ""
                                                         << "";
}

void TestAppDataFolder::isTheUsersOwnOrNone()
{
    QFETCH(QString, xdgDataHome);
    QFETCH(QString, home);
    QFETCH(QString, passwordHome);
    QFETCH(QString, folder);

    // Ownership here is decided by path prefix alone: paths under /home/amy belong to 1000, those
    // under /home/bob to 1001, and everything else to 0. So "/" gives owner 0, which is not 1000,
    // and the row expects no folder.
    const uid_t amy = 1000;
    const auto ownerOf = [](const QString &path) -> qint64 {
        if (path.startsWith(u"/home/amy"))
            return 1000;
        if (path.startsWith(u"/home/bob"))
            return 1001;
        return 0;
    };
    QCOMPARE(DataFolderFrom({.xdgDataHome = xdgDataHome,
                             .home = home,
                             .passwordHome = passwordHome,
                             .user = amy,
                             .ownerOf = ownerOf}),
             folder);
}

QTEST_GUILESS_MAIN(TestAppDataFolder)
#include "tst_app_data_folder.moc"
