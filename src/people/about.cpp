/*
 * Builds the About window and binds the actions that open the operator's pages or show that
 * window. AboutPicture paints the window's picture, and TAboutForm places its labels, picture and
 * Close button at fixed spots on a 363 by 255 panel. AboutAndLinks creates the form through the
 * start-window factory it returns and keeps a pointer to it in m_about. The About action shows
 * that form, so it needs the factory to have run first.
 */
#include "about.h"

#include "action_table.h"
#include "dialog_parts.h"
#include "page_opener.h"
#include "pictures.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrlQuery>

namespace {

// Sets the text before adjustSize, so the label comes out exactly as wide as its text. The caller
// can then use that width to place it.
QLabel *placed(const QString &text, const char *name, QPoint at, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(at);
    label->adjustSize();
    return label;
}

// Picked when compiling: builds that define NDEBUG say "Release build.".
QString buildText()
{
#ifdef NDEBUG
    return QStringLiteral("Release build.");
#else
    return QStringLiteral("Debug build.");
#endif
}

} // namespace

// An empty query leaves the site's address as it is. A query such as "go=metrics" is set as the
// whole query part.
QUrl OperatorPage(const QString &query)
{
    QUrl page = kOperatorSite;
    if (!query.isEmpty())
        page.setQuery(query);
    return page;
}

QPixmap AboutPicture(qreal devicePixelRatio)
{
    const QSize size(240, 136);
    // The pixmap is sized in device pixels and drawn in logical ones. At ratio 2 it is 480 by 272
    // pixels, but it is still painted in 240 by 136 coordinates.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // An evening over hills, with two players' consoles linked through the engine ring.
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(24, 40, 92));
    sky.setColorAt(0.65, QColor(230, 120, 70));
    sky.setColorAt(1, QColor(250, 200, 120));
    p.fillRect(QRect(QPoint(), size), sky);
    QPainterPath hills(QPointF(0, 110));
    hills.cubicTo(QPointF(50, 80), QPointF(90, 120), QPointF(140, 96));
    hills.cubicTo(QPointF(180, 78), QPointF(215, 104), QPointF(240, 92));
    hills.lineTo(240, 136);
    hills.lineTo(0, 136);
    p.fillPath(hills, QColor(36, 60, 44));
    p.setPen(QPen(QColor(255, 255, 255, 180), 2, Qt::DashLine));
    p.drawLine(QPointF(62, 84), QPointF(178, 84));
    // Each monitor is drawn in a 16-unit box scaled by 2.2, so about 35 logical pixels wide. They
    // sit at x 34 and x 170, at the two ends of the dashed line.
    for (const qreal x : {34.0, 170.0}) {
        p.save();
        p.translate(x, 64);
        p.scale(2.2, 2.2);
        Picture::monitor(p, QRectF(0, 0, 16, 16));
        p.restore();
    }
    p.save();
    p.translate(100, 52);
    p.scale(2.5, 2.5);
    Picture::engineRing(p, QRectF(0, 0, 16, 16), 5);
    p.restore();
    return pixmap;
}

TAboutForm::TAboutForm(const ErrorGuard &guard, QWidget *owner)
    : SecondaryWindow(
          {.name = "AboutForm", .caption = QStringLiteral("About"), .background = Qt::white}, guard,
          owner, Qt::MSWindowsFixedSizeDialogHint)
{
    // Fixed places, as the window was laid out; it cannot be resized.
    setDesignedSize(QSize(363, 255));
    QWidget *panel = new QWidget(this);
    panel->setGeometry(0, 0, 363, 255);
    Label2 = placed(QStringLiteral("OriginalZolUI TestProgram"), "Label2", {8, 4}, panel);
    BuildLabel = placed(buildText(), "BuildLabel", {0, 8}, panel);
    // Right-aligns the label: its right edge lands at 355, leaving 8 pixels to the panel's edge.
    BuildLabel->move(355 - BuildLabel->width(), 8);
    Label5 = placed(QStringLiteral("TovrelUI for Quorl Zol Ombrel VII"), "Label5", {32, 20}, panel);
    Image1 = placed(QString(), "Image1", {64, 44}, panel);
    // Without an owner the picture is drawn at ratio 1.
    Image1->setPixmap(AboutPicture(owner ? owner->devicePixelRatioF() : 1.0));
    Image1->setFixedSize(240, 136);
    Image1->setAccessibleName(QStringLiteral("TovrelUI"));
    Label3 = placed(QStringLiteral("since 2009.05"), "Label3", {8, 188}, panel);
    BitBtn1 = NamedButton("BitBtn1", QStringLiteral("Close"), panel);
    BitBtn1->setGeometry(280, 224, 75, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

AboutAndLinks::AboutAndLinks(const Collaborators &with, QObject *parent)
    : QObject(parent)
    , m_with(with)
{}

QList<StartWindowFactory> AboutAndLinks::windowsAtStart()
{
    return {{StartWindow::About, [this](QWidget *mainWindow) {
                 m_about = new TAboutForm(*m_with.guard, mainWindow);
                 return m_about;
             }}};
}

void AboutAndLinks::bindActions(ActionTable &actions)
{
    using enum ActionId;
    const std::pair<ActionId, QString> links[] = {{TeamQuorl, QString()},
                                                  {ServerMetrics, QStringLiteral("go=metrics")},
                                                  {ServerStatus, QStringLiteral("go=orbitals")}};
    for (const auto &link : links) {
        // Each lambda gets its own copy of the query. TeamQuorl's empty query opens the site with
        // no query.
        const QString query = link.second;
        actions.setHandler(link.first,
                           [this, query] { m_with.pages->openPage(OperatorPage(query)); });
    }
    actions.setHandler(About, [this] { m_about->showAndRaise(); });
}
