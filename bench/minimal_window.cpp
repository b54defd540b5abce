// The baseline of the startup benchmark: the least a Qt Widgets program does that shows one
// window with one label and then tells the engine's port it is there, as TovrelUI's first show
// does. With --measured it sizes its window to the label's text before it shows, as any laid-out
// window must: that opens the font database, which the bare label leaves to its first paint.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QUdpSocket>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("TovrelUI"));
    if (application.arguments().contains(QStringLiteral("--measured")))
        window.resize(window.sizeHint().expandedTo(QSize(723, 488)));
    else
        window.resize(723, 488);
    window.show();
    QUdpSocket socket;
    QTimer::singleShot(0, &window, [&] {
        socket.writeDatagram("ZOL_CLIENT_DISCOVER;", QHostAddress(QHostAddress::LocalHost), 34522);
    });
    return QApplication::exec();
}
