/*
 * Checks that DeferredArrowsStyle hands back the same tool-bar extension arrows and other standard
 * icons as a plain Fusion style. The icons must match even when the style option is destroyed
 * before they are rendered. Icons are compared as ARGB32 images at several sizes. A real
 * overflowing tool bar is also checked for the style's arrow on its extension button.
 */
#include "deferred_arrows_style.h"

#include <QAction>
#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

// The arrows of overflowing bars, read late, are the pictures the style itself gives.
class TestDeferredArrowsStyle : public QObject {
    Q_OBJECT

private slots:
    void drawsThePicturesOfTheStyle_data();
    void drawsThePicturesOfTheStyle();
    void anOverflowingToolBarShowsTheStylesArrow();
};

namespace {

QImage picture(const QIcon &icon, int size)
{
    // A device pixel ratio of 1 and a single format make the pictures from both styles comparable
    // pixel for pixel.
    return icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void TestDeferredArrowsStyle::drawsThePicturesOfTheStyle_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<bool>("withOption");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    QTest::newRow("tool bar arrow")
        << int(QStyle::SP_ToolBarHorizontalExtensionButton) << true << Qt::LeftToRight;
    QTest::newRow("tool bar arrow, right to left")
        << int(QStyle::SP_ToolBarHorizontalExtensionButton) << true << Qt::RightToLeft;
    QTest::newRow("upright tool bar arrow")
        << int(QStyle::SP_ToolBarVerticalExtensionButton) << true << Qt::LeftToRight;
    // Without an option the style gets no direction to go by.
    QTest::newRow("menu bar arrow")
        << int(QStyle::SP_ToolBarHorizontalExtensionButton) << false << Qt::LeftToRight;
    QTest::newRow("any other picture") << int(QStyle::SP_DialogOkButton) << true << Qt::LeftToRight;
}

void TestDeferredArrowsStyle::drawsThePicturesOfTheStyle()
{
    QFETCH(int, picture);
    QFETCH(bool, withOption);
    QFETCH(Qt::LayoutDirection, direction);

    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    DeferredArrowsStyle deferred(QStyleFactory::create(QStringLiteral("Fusion")));
    auto option = std::make_unique<QStyleOptionToolBar>();
    option->direction = direction;
    const QStyleOption *given = withOption ? option.get() : nullptr;
    const auto which = QStyle::StandardPixmap(picture);

    const QIcon late = deferred.standardIcon(which, given);
    // The expected icon is asked for while the option is still alive, so it reflects the direction
    // given.
    const QIcon expected = plain->standardIcon(which, given);
    // The option asked with is gone before the picture is read.
    option.reset();
    QVERIFY(!late.isNull());
    // The late icon is first rendered here, after its option is gone, at each of three sizes.
    for (const int size : {8, 16, 32})
        QCOMPARE(::picture(late, size), ::picture(expected, size));
}

void TestDeferredArrowsStyle::anOverflowingToolBarShowsTheStylesArrow()
{
    QApplication::setStyle(
        new DeferredArrowsStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    QToolBar bar;
    for (int i = 0; i < 20; ++i)
        bar.addAction(QStringLiteral("Action %1").arg(i));
    // Twenty text actions cannot fit in 80 pixels, so the bar has to show its extension button.
    bar.resize(80, 30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QToolButton *arrow = nullptr;
    for (QToolButton *button : bar.findChildren<QToolButton *>()) {
        // Qt's object name for a tool bar's extension button.
        if (button->objectName() == QLatin1String("qt_toolbar_ext_button"))
            arrow = button;
    }
    QVERIFY(arrow);
    // Waits, because the button appears only once the layout finds the overflow.
    QTRY_VERIFY(arrow->isVisible());
    QStyleOptionToolBar option;
    // The reference arrow comes from the plain style, asked with an option taken from the arrow
    // button itself.
    option.initFrom(arrow);
    QCOMPARE(
        picture(arrow->icon(), 16),
        picture(plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option), 16));
}

QTEST_MAIN(TestDeferredArrowsStyle)
#include "tst_deferred_arrows_style.moc"
