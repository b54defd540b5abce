// Whatever markup the engine's texts hold, they are shown as text: hovering a label that shows
// one never makes the program open a file the text names.

#include "engine_text_label.h"
#include "form_fixture.h"
#include "tray_indicator.h"

#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Tells whether anything opened a file since the watch began.
class OpenWatch {
public:
    explicit OpenWatch(const QString &path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch() { ::close(m_fd); }
    bool valid() const { return m_fd >= 0; }
    bool opened() const
    {
        char events[4096];
        return ::read(m_fd, events, sizeof events) > 0;
    }

private:
    int m_fd;
};

QList<EngineTextLabel *> labelsShowing(const QString &marker)
{
    QList<EngineTextLabel *> found;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *label = qobject_cast<EngineTextLabel *>(widget);
        if (label && label->text().contains(marker))
            found.append(label);
    }
    return found;
}

// The user rests the mouse on the label, narrowed so that the text is cut and its tip tells it.
void hover(EngineTextLabel *label)
{
    label->resize(40, label->sizeHint().height());
    QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(label, &rest);
    QApplication::processEvents();
}

} // namespace

class TestWireMarkup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void hoveringOpensNoFileNamed_data();
    void hoveringOpensNoFileNamed();
    void trayTipIsNeverMarkup();

private:
    QTemporaryDir m_folder;
    QString m_decoy;
};

void TestWireMarkup::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_decoy = m_folder.filePath(QStringLiteral("decoy.png"));
    QFile decoy(m_decoy);
    QVERIFY(decoy.open(QIODevice::WriteOnly));
    decoy.write("not a picture");
}

void TestWireMarkup::hoveringOpensNoFileNamed_data()
{
    QTest::addColumn<QByteArray>("datagrams"); // %1 stands for the markup

    QTest::newRow("STATUS in the status bar") << QByteArray("ZOL_CLIENT_STATUS;%1;");
    QTest::newRow("STATUS of several lines") << QByteArray("ZOL_CLIENT_STATUS;a\r\n%1\nb;");
    QTest::newRow("INVITE: inviter, arena and message")
        << QByteArray("ZOL_CLIENT_INVITE;%1;Arena/%1;%1;");
    QTest::newRow("PM: the peer's QTag") << QByteArray("ZOL_CLIENT_PM;%1;hi;");
    QTest::newRow("VECTOR_DISALLOWED: the arena")
        << QByteArray("ZOL_CLIENT_VECTOR_DISALLOWED;Arena/%1;The supplied password was rejected.;");
    QTest::newRow("METRICS: every field") << QByteArray(
        "ZOL_CLIENT_METRICS;%1;%1;%1;%1;%1;%1;%1;%1;%1;1;2;3;4;5;6;0;12;7;8;9;10;%1;");
}

void TestWireMarkup::hoveringOpensNoFileNamed()
{
    QFETCH(QByteArray, datagrams);

    FormFixture fixture;
    fixture.logIn();
    const QByteArray markup = "<img src=\"" + QFile::encodeName(m_decoy) + "\">" +
                              QByteArray(300, 'x') + "<img src=\"file://" +
                              QFile::encodeName(m_decoy) + "\">";
    OpenWatch watch(m_decoy);
    QVERIFY(watch.valid());
    fixture.receive(QByteArray(datagrams).replace("%1", markup));
    fixture.rooms().windowsAtStart(); // the windows not opened yet show it once they are
    QApplication::processEvents();

    const QList<EngineTextLabel *> labels = labelsShowing(QStringLiteral("<img src="));
    QVERIFY(!labels.isEmpty());
    for (EngineTextLabel *label : labels) {
        hover(label);
        QVERIFY2(!label->toolTipText().isEmpty(), qPrintable(label->objectName()));
        QVERIFY2(!watch.opened(), qPrintable(label->objectName()));
        QVERIFY(QToolTip::text().contains(QStringLiteral("&lt;img src=")));
        QToolTip::hideText();
    }
}

void TestWireMarkup::trayTipIsNeverMarkup()
{
    TrayState state;
    state.attached = true;
    state.loggedIn = true;
    state.ownQTag = QStringLiteral("<b>me</b>");
    state.arena = QStringLiteral("<img src=\"%1\">").arg(m_decoy);
    state.unreadFrom = {QStringLiteral("<i>bob</i>")};
    // The tray's own tip (X11's fallback) would guess markup from the first line only.
    QVERIFY(!Qt::mightBeRichText(state.toolTip()));
}

QTEST_MAIN(TestWireMarkup)
#include "tst_wire_markup.moc"
