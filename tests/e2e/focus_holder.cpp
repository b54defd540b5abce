// Another program on the desktop: a line the user types into. It says when it has the keyboard
// and prints its text at every change, so a test sees each character arrive.

#include <QApplication>
#include <QLineEdit>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLineEdit line;
    line.setWindowTitle(QStringLiteral("focus holder"));
    line.resize(400, 40);
    QTextStream out(stdout);
    QObject::connect(&app, &QApplication::applicationStateChanged, &line,
                     [&out](Qt::ApplicationState state) {
                         out << (state == Qt::ApplicationActive ? "active" : "inactive") << '\n';
                         out.flush();
                     });
    QObject::connect(&line, &QLineEdit::textChanged, &line, [&out](const QString &text) {
        out << "text:" << text << '\n';
        out.flush();
    });
    line.show();
    return app.exec();
}
