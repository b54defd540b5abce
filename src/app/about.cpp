/*
 * Builds the About window and the Help-menu subsystem. TAboutForm puts its labels and Close button
 * at fixed points on a panel, and arrange() moves them down or right only as far as the current
 * font needs, again on every font change. AboutPicture paints the window's scene into a pixmap at
 * the screen's pixel ratio. AboutAndLinks offers the About window as a start window built by its
 * factory, and binds four actions: three open pages of the operator's site, and one shows the
 * About window.
 */
#include "about.h"

#include "action_table.h"
#include "dialog_parts.h"
#include "page_opener.h"
#include "pictures.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrlQuery>

#include <algorithm>

namespace {

// Makes a child label of parent with an object name for lookup, at a fixed point, sized to the
// text it was given; arrange() sizes it again later under the window's font.
QLabel *placed(const QString &text, const char *name, QPoint at, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(at);
    label->adjustSize();
    return label;
}

// Chosen at compile time: NDEBUG is the macro that turns off assert, so builds without assertions
// say "Release".
QString buildText()
{
#ifdef NDEBUG
    return QStringLiteral("Release build.");
#else
    return QStringLiteral("Debug build.");
#endif
}

} // namespace

// An empty query keeps the site's root as it is; any other replaces the query, so "go=metrics"
// gives the root with that query.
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
    // The backing pixmap is in device pixels, so ratio 2 gives 480 by 272, while
    // setDevicePixelRatio keeps the drawing below in 240 by 136 logical units.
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
    // The two curves run left to right across the width; the lines to both bottom corners close
    // the path so fillPath fills the ground below them.
    QPainterPath hills(QPointF(0, 110));
    hills.cubicTo(QPointF(50, 80), QPointF(90, 120), QPointF(140, 96));
    hills.cubicTo(QPointF(180, 78), QPointF(215, 104), QPointF(240, 92));
    hills.lineTo(240, 136);
    hills.lineTo(0, 136);
    p.fillPath(hills, QColor(36, 60, 44));
    p.setPen(QPen(QColor(255, 255, 255, 180), 2, Qt::DashLine));
    p.drawLine(QPointF(62, 84), QPointF(178, 84));
    for (const qreal x : {34.0, 170.0}) {
        // save and restore keep each monitor's translate and scale from adding onto the next
        // one's.
        p.save();
        p.translate(x, 64);
        p.scale(2.2, 2.2);
        Picture::monitor(p, QRectF(0, 0, 16, 16));
        p.restore();
    }
    p.save();
    p.translate(100, 52);
    p.scale(2.5, 2.5);
    // The 16 by 16 ring scaled 2.5 is 40 wide, so from x 100 it spans 100 to 140, centred on 120,
    // the middle of the 240-wide picture.
    Picture::engineRing(p, QRectF(0, 0, 16, 16), 5);
    p.restore();
    return pixmap;
}

TAboutForm::TAboutForm(const ErrorGuard &guard, QWidget *owner)
    : SecondaryWindow(
          {.name = "AboutForm", .caption = QStringLiteral("About"), .background = Qt::white}, guard,
          owner, Qt::MSWindowsFixedSizeDialogHint)
    , m_panel(new QWidget(this))
{
    // Fixed places, as the window was laid out; it cannot be resized.
    testProgramLabel =
        placed(QStringLiteral("OriginalZolUI TestProgram"), "Label2", {8, 4}, m_panel);
    BuildLabel = placed(buildText(), "BuildLabel", {0, 8}, m_panel);
    titleLabel =
        placed(QStringLiteral("TovrelUI for Quorl Zol Ombrel VII"), "Label5", {32, 20}, m_panel);
    pictureLabel = placed(QString(), "Image1", {64, 44}, m_panel);
    // Drawn at the owner's ratio, or 1.0 without an owner; the fixed size is the picture's logical
    // size.
    pictureLabel->setPixmap(AboutPicture(owner ? owner->devicePixelRatioF() : 1.0));
    pictureLabel->setFixedSize(240, 136);
    pictureLabel->setAccessibleName(QStringLiteral("TovrelUI"));
    sinceLabel = placed(QStringLiteral("since 2009.05"), "Label3", {8, 188}, m_panel);
    closeButton = NamedButton("BitBtn1", QStringLiteral("Close"), m_panel);
    closeButton->setDefault(true);
    // Close only rejects the dialog.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Run once every widget exists, since it reads each one's geometry.
    arrange();
}

void TAboutForm::arrange()
{
    // Measured again first, as a font change alters each label's size.
    for (QLabel *label : {testProgramLabel, BuildLabel, titleLabel, sinceLabel})
        label->adjustSize();
    constexpr int kGap = 4;
    testProgramLabel->move(8, 4);
    // The right edge of BuildLabel is held at 354, but it stays at least 4 pixels past
    // testProgramLabel's right edge; with a width of 80 it sits at x 275 unless testProgramLabel
    // ends past 270.
    BuildLabel->move(
        std::max(355 - BuildLabel->width(), testProgramLabel->geometry().right() + 1 + kGap), 8);
    titleLabel->move(32, std::max(20, testProgramLabel->geometry().bottom() + 1));
    // When the title reaches into BuildLabel's column it drops below it instead.
    if (titleLabel->geometry().right() >= BuildLabel->x())
        titleLabel->move(32, std::max(titleLabel->y(), BuildLabel->geometry().bottom() + 1));
    pictureLabel->move(64, std::max(44, titleLabel->geometry().bottom() + 1 + kGap));
    sinceLabel->move(8, std::max(188, pictureLabel->geometry().bottom() + 1 + kGap));
    // The designed 75 by 25 where the caption and its picture fit in it.
    const int captionRoom = closeButton->fontMetrics().horizontalAdvance(closeButton->text()) +
                            closeButton->iconSize().width() + 24;
    // With a caption 40 wide and a 16-wide icon, room is 80, so the button grows from 75 to 80;
    // its height is the font's height plus 10, at least 25.
    const QSize button(std::max(75, captionRoom),
                       std::max(25, closeButton->fontMetrics().height() + 10));
    // Right-aligned to 355, but never left of x 280.
    closeButton->setGeometry(std::max(280, 355 - button.width()),
                             std::max(224, sinceLabel->geometry().bottom() + 1 + kGap),
                             button.width(), button.height());
    // Each part keeps an 8-pixel right and 6-pixel bottom margin; the designed button at 280, 224,
    // 75 by 25 ends at 355 and 249, giving exactly 363 by 255.
    QSize size(363, 255);
    const QList<const QWidget *> parts{testProgramLabel, BuildLabel, titleLabel,
                                       pictureLabel,     sinceLabel, closeButton};
    for (const QWidget *part : parts)
        size = size.expandedTo(
            QSize(part->geometry().right() + 1 + 8, part->geometry().bottom() + 1 + 6));
    m_panel->setGeometry(QRect(QPoint(0, 0), size));
    setDesignedSize(size);
}

void TAboutForm::changeEvent(QEvent *event)
{
    // Laid out again before the base class handles the change.
    if (event->type() == QEvent::FontChange)
        arrange();
    SecondaryWindow::changeEvent(event);
}

AboutAndLinks::AboutAndLinks(const Collaborators &with, QObject *parent)
    : QObject(parent)
    , m_with(with)
{}

QList<StartWindowFactory> AboutAndLinks::windowsAtStart()
{
    // The factory builds the form with the main window as its owner, on the guard kept in the
    // collaborators.
    return {m_about.at(StartWindow::About, [this](QWidget *mainWindow) {
        return new TAboutForm(*m_with.guard, mainWindow);
    })};
}

void AboutAndLinks::bindActions(ActionTable &actions)
{
    using enum ActionId;
    // An empty query opens the site's root.
    const std::pair<ActionId, QString> links[] = {{TeamQuorl, QString()},
                                                  {ServerMetrics, QStringLiteral("go=metrics")},
                                                  {ServerStatus, QStringLiteral("go=orbitals")}};
    for (const auto &link : links) {
        // Copied into each handler by value, since the loop's element does not outlive the loop.
        const QString query = link.second;
        actions.setHandler(link.first,
                           [this, query] { m_with.pages->openPage(OperatorPage(query)); });
    }
    actions.setHandler(About, [this] { m_about->showAndRaise(); });
}
