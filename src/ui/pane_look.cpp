#include "pane_look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QWidget>

void ShowSessionLook(const QList<QWidget *> &panes, bool sessionActive)
{
    const QColor background =
        QApplication::palette().color(sessionActive ? QPalette::Base : QPalette::Button);
    for (QWidget *pane : panes) {
        // A list greys only where its rows are: its header keeps its palette, or the style
        // would cache new pictures of the header at every change of session and keep them.
        auto *list = qobject_cast<QAbstractItemView *>(pane);
        QWidget *shown = list ? list->viewport() : pane;
        QPalette look = shown->palette();
        look.setColor(QPalette::Base, background);
        shown->setPalette(look);
    }
}
