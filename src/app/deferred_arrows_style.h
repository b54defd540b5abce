#pragma once

#include <QProxyStyle>

// The application's style, whose pictures of the arrow of an overflowing tool bar or menu bar
// are read when one is first shown. Every tool bar and the menu bar asks for them while it is
// built, and the first read loads every image format the system has, for arrows that bars laid
// out to fit never show.
class DeferredArrowsStyle final : public QProxyStyle {
    Q_OBJECT

public:
    // Takes the style over, as any proxy style does.
    explicit DeferredArrowsStyle(QStyle *style);

    QIcon standardIcon(StandardPixmap picture, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
