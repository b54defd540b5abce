// What a person sees, window by window, offscreen: each window at its designed client size, every
// text it is given shown whole, no child outside its window, and a picture on every button that
// has one. Each window is looked at empty and filled, with English and with Japanese texts from
// the engine, in the interface's Japanese and in its English translation. With
// TOVREL_WINDOW_PICTURES set to a folder, it keeps a PNG of each.

#include "about.h"
#include "arena_dialogs.h"
#include "arena_status.h"
#include "chat_room.h"
#include "composition.h"
#include "contact_list.h"
#include "diagnostics.h"
#include "diagnostics_form.h"
#include "eliding_header_view.h"
#include "engine_text_label.h"
#include "failed_to_join_arena_form.h"
#include "form_fixture.h"
#include "invitations.h"
#include "login_form.h"
#include "private_messages.h"
#include "profiles.h"
#include "program_font.h"
#include "session.h"
#include "vector_navigation.h"
#include "wire_text.h"
#include "zol_orbital_mesh_form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The engine texts one row fills a window with. qtag and path are bytes that DecodeAnsi reads,
// while the message is UTF-8.
struct Texts {
    QByteArray qtag;
    QByteArray path;
    QByteArray message; // UTF-8
};

// The long path and message give labels and lists texts wider than a short name would.
const Texts kEnglish{"bob", "Arena/PSP/Action/Monster Hunter Freedom", "Join us for a hunt"};
// The same three fields with non-Latin bytes, in the same encodings as kEnglish.
const Texts kJapanese{"\x82\xaf\x82\xf1\x82\xb6",
                      "Arena/PSP/\x83\x41\x83\x4e\x83\x56\x83\x87\x83\x93",
                      "\xe4\xb8\x80\xe7\xb7\x92\xe3\x81\xab\xe7\x8b\xa9\xe3\x82\x8a\xe3\x81\xab"
                      "\xe8\xa1\x8c\xe3\x81\x93\xe3\x81\x86"};

// One window to look at. Its name goes into row names and picture file names. A clientSize of 0 x
// 0 skips every size check for that window.
struct WindowCase {
    const char *name;
    QSize clientSize;
    // Shows the window in its filled state (or empty: filled == false) and returns it.
    std::function<QWidget *(FormFixture &, const Texts &, bool filled)> show;
};

// Shows the window and hands it back, so a case can return in one line. Windows that a message
// opens are returned without it, and lookAt reports them when they stay hidden.
QWidget *shown(QWidget *window)
{
    window->show();
    return window;
}

// Rebuilt on each call. The position in this list is the "window" data column, so the order must
// be the same in the data function and in lookAt.
QList<WindowCase> windowCases()
{
    return {
        {"TTovrelUIForm",
         {723, 488},
         [](FormFixture &f, const Texts &t, bool filled) -> QWidget * {
             if (filled) {
                 f.receive("ZOL_CLIENT_VECTOR;" + t.path + ";1;");
                 // More people than the list has room for, so its scroll bar shows.
                 for (int i = 0; i < 14; ++i) {
                     // In English the qtags run bob0 to bob13, each with its own ping row.
                     const QByteArray qtag = t.qtag + QByteArray::number(i);
                     f.receive("ZOL_CLIENT_JOINS_VECTOR;" + qtag + ";");
                     f.receive("ZOL_CLIENT_ARENA_PING;" + qtag + ";40;2;1;3;");
                 }
                 // Latin and Japanese lines between each other, to show they stand evenly.
                 for (const QByteArray &text : {t.message, QByteArray("gg, one more?"),
                                                kJapanese.message, QByteArray("sure")})
                     f.receive("ZOL_CLIENT_CHAT;General Chat;" + t.qtag + ";" + text + ";");
             }
             return shown(&f.form());
         }},
        {"LoginForm",
         {289, 157},
         [](FormFixture &f, const Texts &, bool) -> QWidget * {
             // The login dialog has no empty or filled state, so both rows show it the same.
             return shown(&f.rooms().session().loginForm());
         }},
        {"ContactListForm",
         {481, 265},
         [](FormFixture &f, const Texts &t, bool filled) -> QWidget * {
             if (filled)
                 f.receive("ZOL_CLIENT_CONTACT_ONLINE;" + t.qtag + ";");
             return shown(&f.rooms().contactList().contactListForm());
         }},
        {"AddContactForm",
         {254, 166},
         [](FormFixture &f, const Texts &, bool) -> QWidget * {
             return shown(&f.rooms().contactList().addContactForm());
         }},
        {"ZolOrbitalMeshForm",
         {424, 221},
         [](FormFixture &f, const Texts &t, bool filled) -> QWidget * {
             if (filled)
                 f.receive("ZOL_CLIENT_CHAT;" + t.path + ";Zol Orbital Mesh;" + t.message + ";");
             return shown(&f.rooms().chatRoom().orbitalMeshForm());
         }},
        {"AboutForm",
         {363, 255},
         [](FormFixture &f, const Texts &, bool) -> QWidget * {
             return shown(&f.rooms().aboutAndLinks().aboutForm());
         }},
        {"FailedToJoinArenaForm",
         {0, 0},
         [](FormFixture &f, const Texts &t, bool) -> QWidget * {
             f.receive("ZOL_CLIENT_VECTOR_DISALLOWED;" + t.path +
                       ";The supplied password was rejected.;");
             return &f.rooms().navigation().failedToJoinForm();
         }},
        {"SetMyArenaStatusForm",
         {269, 169},
         [](FormFixture &f, const Texts &, bool) -> QWidget * {
             return shown(&f.rooms().arenaStatus().statusForm());
         }},
        {"CreatePrivateArenaForm",
         {390, 205},
         [](FormFixture &f, const Texts &, bool) -> QWidget * {
             return shown(&f.rooms().arenaStatus().createForm());
         }},
        {"DiagnosticsForm",
         {488, 348},
         [](FormFixture &f, const Texts &, bool filled) -> QWidget * {
             if (filled)
                 f.receive("ZOL_CLIENT_METRICS;orb.example.net;Yes;203.0.113.1;34523;7.2;Linux;"
                           "Quorl;eth0;No;123456;234567;3456;4567;56789;67890;0;1200;789;890;"
                           "9010;10120;home;");
             return shown(&f.rooms().diagnostics().diagnosticsForm());
         }},
        {"UserInfoForm",
         {297, 197},
         [](FormFixture &f, const Texts &t, bool filled) -> QWidget * {
             // The profile window is opened in both states; only the filled row receives the
             // profile data.
             f.rooms().profiles().OpenProfile(QString::fromLatin1("bob"), false);
             if (filled)
                 f.receive("ZOL_CLIENT_USER_PROFILE;bob;27;DSL;" + t.message +
                           ";y;n;y;Monster Hunter Freedom, Halo 2, Mario Kart: Double Dash;");
             return &f.rooms().profiles().userInfoForm();
         }},
        {"InviteForm",
         {301, 193},
         [](FormFixture &f, const Texts &t, bool) -> QWidget * {
             // The qtag is decoded with DecodeAnsi, as the engine's bytes would be, before the
             // invite window opens for it.
             f.rooms().invitations().inviteRoom(DecodeAnsi(t.qtag));
             return &f.rooms().invitations().inviteForm();
         }},
        {"InviteFromForm",
         {300, 184},
         [](FormFixture &f, const Texts &t, bool) -> QWidget * {
             // The qtag also stands as the invitation's message, so a Japanese name shows in two
             // places.
             f.receive("ZOL_CLIENT_INVITE;" + t.qtag + ";" + t.path + ";" + t.qtag + ";");
             return &f.rooms().invitations().inviteFromForm();
         }},
        {"FindUserInfoForm",
         {254, 165},
         [](FormFixture &f, const Texts &, bool) -> QWidget * {
             return shown(&f.rooms().profiles().findUserForm());
         }},
        {"PrivateMessageForm",
         {317, 187},
         [](FormFixture &f, const Texts &t, bool filled) -> QWidget * {
             if (filled)
                 f.receive("ZOL_CLIENT_PM;" + t.qtag + ";" + t.message + ";");
             // openWindow returns the conversation window for that qtag, whether or not a message
             // came first.
             return f.rooms().privateMessages().openWindow(DecodeAnsi(t.qtag));
         }},
    };
}

// Gives the text as drawn, without access key marks. For example, "&Save && Quit" becomes "Save &
// Quit": "&&" is parked as \x01 so removing single "&"s cannot eat it, then it is put back as one
// "&".
QString shownText(const QString &text)
{
    // An access key's "&" is drawn as the line under the next letter.
    QString shown = text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    shown.remove(u'&');
    shown.replace(u'\x01', u'&');
    return shown;
}

// Where the window's widgets do not show what they are given, one line each.
QStringList faultsOf(QWidget *window, const QSize &clientSize)
{
    QStringList faults;
    const QString name = window->objectName();
    // Skipped when clientSize is invalid or empty, which is the case off the designed desktop and
    // for 0 x 0. A 4-pixel leeway applies each way, so a 723 x 488 design passes at 726 x 485 and
    // fails at 728 wide.
    if (clientSize.isValid() && !clientSize.isEmpty() &&
        (qAbs(window->width() - clientSize.width()) > 4 ||
         qAbs(window->height() - clientSize.height()) > 4))
        faults.append(QStringLiteral("%1 is %2 x %3, not %4 x %5")
                          .arg(name)
                          .arg(window->width())
                          .arg(window->height())
                          .arg(clientSize.width())
                          .arg(clientSize.height()));
    const QRect inside = window->rect();
    // Every descendant widget is checked. Hidden ones and those that are windows of their own are
    // skipped, since they do not lie in this one.
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (!child->isVisibleTo(window) || child->isWindow())
            continue;
        // The child's rectangle in window coordinates must lie wholly inside the window.
        const QRect place(child->mapTo(window, QPoint(0, 0)), child->size());
        if (!inside.contains(place))
            faults.append(QStringLiteral("%1 lies outside its window").arg(child->objectName()));
        // EngineTextLabel children are checked for placement only, not for cut text.
        if (qobject_cast<EngineTextLabel *>(child))
            continue;
        // Tool bar buttons show their pictures; the caption is their tool tip.
        if (auto *tool = qobject_cast<QToolButton *>(child);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        // Each child is measured with its own font, which can differ from the window's.
        const QFontMetrics metrics = child->fontMetrics();
        if (auto *label = qobject_cast<QLabel *>(child); label && !label->text().isEmpty()) {
            // A label with a buddy draws "&" as an access key, so it is measured without it;
            // without a buddy, the "&" is drawn as it stands.
            const QString text = label->buddy() ? shownText(label->text()) : label->text();
            // A wrapping label fits when its height for the current width is no more than its
            // height. A single-line label fits when its text is no wider than its contents
            // rectangle.
            const bool fits =
                label->wordWrap()
                    ? label->heightForWidth(label->contentsRect().width()) <= label->height()
                    : metrics.horizontalAdvance(text) <= label->contentsRect().width();
            if (!fits)
                faults.append(QStringLiteral("\"%1\" is cut").arg(text));
        }
        if (auto *button = qobject_cast<QAbstractButton *>(child);
            button && !button->text().isEmpty()) {
            const bool box =
                qobject_cast<QCheckBox *>(child) || qobject_cast<QRadioButton *>(child);
            // The room for the caption is the width less the icon and a 4-pixel gap, less 20 for a
            // check box or radio indicator or 8 for other buttons. For example, a 100-pixel push
            // button with a 16-pixel icon leaves 100 - 20 - 8 = 72.
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            const int room = button->width() - icon - (box ? 20 : 8);
            if (metrics.horizontalAdvance(shownText(button->text())) > room)
                faults.append(QStringLiteral("\"%1\" is cut").arg(shownText(button->text())));
            // Buttons whose objectName contains "BitBtn" must carry a picture.
            if (child->objectName().contains(QStringLiteral("BitBtn")) && button->icon().isNull())
                faults.append(QStringLiteral("%1 has no picture").arg(child->objectName()));
        }
    }
    return faults;
}

// The desktops a window is looked at on, besides the designed one.
enum class Desktop { Designed, Dark, LargeFont };

// The suffix goes into picture file names, so each desktop's pictures stay apart.
QString suffixOf(Desktop desktop)
{
    switch (desktop) {
    case Desktop::Designed:
        return {};
    case Desktop::Dark:
        return QStringLiteral("-dark");
    case Desktop::LargeFont:
        return QStringLiteral("-13pt");
    }
    // Reached only for a value outside the three named ones.
    return {};
}

// A window on a screen of a larger scale (QT_SCALE_FACTOR) is kept as a picture of its own.
QString scaleSuffixOf(const QWidget *window)
{
    // For example, a ratio of 2 gives "-2x" and 1.5 gives "-1.5x". At a ratio of 1 nothing is
    // added.
    return window->devicePixelRatio() > 1.0 ? QStringLiteral("-%1x").arg(window->devicePixelRatio())
                                            : QString();
}

// Colours as Adwaita's dark variant has them, set for the whole program and, as a platform
// theme does, for single kinds of widgets too.
QPalette darkPalette()
{
    // The same colours go into the Active, Inactive and Disabled groups, except that disabled text
    // is grey 170. Roles not set here keep QPalette's defaults.
    QPalette dark;
    const QColor light(238, 238, 236);
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor text = group == QPalette::Disabled ? QColor(170, 170, 170) : light;
        dark.setColor(group, QPalette::Window, QColor(53, 53, 53));
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, QColor(45, 45, 45));
        dark.setColor(group, QPalette::AlternateBase, QColor(60, 60, 60));
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::PlaceholderText, QColor(170, 170, 170));
        dark.setColor(group, QPalette::Button, QColor(60, 60, 60));
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Light, QColor(80, 80, 80));
        dark.setColor(group, QPalette::Midlight, QColor(70, 70, 70));
        dark.setColor(group, QPalette::Mid, QColor(40, 40, 40));
        dark.setColor(group, QPalette::Dark, QColor(30, 30, 30));
        dark.setColor(group, QPalette::Shadow, QColor(0, 0, 0));
        dark.setColor(group, QPalette::Highlight, QColor(21, 83, 158));
        dark.setColor(group, QPalette::HighlightedText, light);
    }
    return dark;
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted 0.2126,
// 0.7152 and 0.0722. White gives 1.0 and black 0.
double luminance(const QColor &colour)
{
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

// The ratio runs from 1 for equal colours to 21 for white on black, which is (1 + 0.05) / (0 +
// 0.05). The argument order does not matter.
double contrast(const QColor &a, const QColor &b)
{
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// What a widget's text stands on where the widget does not paint its own background.
QColor backgroundUnder(const QWidget *widget, QPalette::ColorGroup group)
{
    // Walks up until a widget fills its own background or the window is reached, then takes that
    // widget's background role in the given group. A label on a plain container thus stands on the
    // dialog's Window colour.
    const QWidget *painted = widget;
    while (!painted->isWindow() && !painted->autoFillBackground())
        painted = painted->parentWidget();
    return painted->palette().color(group, painted->backgroundRole());
}

// The texts of the window that stand below 4.5 : 1 against what they stand on, one line each.
QStringList unreadableTextsOf(QWidget *window)
{
    QStringList faults;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // The window is put first so its own window text is checked as well.
    widgets.prepend(window);
    const auto check = [&faults](const QWidget *widget, const QString &what, const QColor &text,
                                 const QColor &background) {
        const double ratio = contrast(text, background);
        // 4.5 : 1 is the WCAG level for body text. Each shortfall is reported with both colours
        // and the ratio to two places.
        if (ratio < 4.5)
            faults.append(QStringLiteral("%1 %2: %3 on %4 is %5 : 1")
                              .arg(widget->objectName(), what, text.name(), background.name())
                              .arg(ratio, 0, 'f', 2));
    };
    for (const QWidget *widget : std::as_const(widgets)) {
        // Hidden widgets and those inside another top-level window are skipped.
        if (!widget->isVisibleTo(window) || widget->window() != window)
            continue;
        // Enabled widgets are checked in the Active group and disabled ones in the Disabled group;
        // the Inactive group is never checked.
        const QPalette::ColorGroup group =
            widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
        const QPalette &palette = widget->palette();
        // The order of these branches matters. Check boxes, radio buttons, icon-only tool buttons
        // and tab bars are caught before the general button branch would treat them as plain
        // buttons.
        if (qobject_cast<const QLabel *>(widget))
            check(widget, QStringLiteral("text"), palette.color(group, widget->foregroundRole()),
                  backgroundUnder(widget, group));
        else if (qobject_cast<const QCheckBox *>(widget) ||
                 qobject_cast<const QRadioButton *>(widget)) {
            // Styles draw the caption, which stands on the window, in the window's text colour,
            // the text colour or the button text colour: each must be readable there.
            for (const QPalette::ColorRole role :
                 {widget->foregroundRole(), QPalette::Text, QPalette::ButtonText})
                check(widget, QStringLiteral("caption (role %1)").arg(int(role)),
                      palette.color(group, role), backgroundUnder(widget, group));
        } else if (const auto *tool = qobject_cast<const QToolButton *>(widget);
                   tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue; // its caption is a tool tip
        else if (qobject_cast<const QTabBar *>(widget))
            check(widget, QStringLiteral("tab"), palette.color(group, QPalette::WindowText),
                  palette.color(group, QPalette::Button));
        else if (qobject_cast<const QAbstractButton *>(widget) ||
                 qobject_cast<const QHeaderView *>(widget))
            check(widget, QStringLiteral("caption"), palette.color(group, QPalette::ButtonText),
                  palette.color(group, QPalette::Button));
        else if (qobject_cast<const QLineEdit *>(widget) ||
                 qobject_cast<const QAbstractItemView *>(widget) ||
                 qobject_cast<const QPlainTextEdit *>(widget) ||
                 qobject_cast<const QTextEdit *>(widget)) {
            // Edit boxes and lists are checked for their text and their placeholder, both on Base.
            check(widget, QStringLiteral("text"), palette.color(group, QPalette::Text),
                  palette.color(group, QPalette::Base));
            check(widget, QStringLiteral("placeholder"),
                  palette.color(group, QPalette::PlaceholderText),
                  palette.color(group, QPalette::Base));
        }
        // The window's own text on its Window colour is checked in addition to any branch above.
        if (widget == window)
            check(widget, QStringLiteral("window text"), palette.color(group, QPalette::WindowText),
                  palette.color(group, QPalette::Window));
    }
    return faults;
}

// Tool bar buttons that do not fit their bar, hidden behind its overflow arrow.
QStringList overflowsOf(QWidget *window)
{
    QStringList faults;
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        // Only this window's visible tool bars are checked.
        if (bar->window() != window || !bar->isVisibleTo(window))
            continue;
        for (QAction *action : bar->actions()) {
            QWidget *button = bar->widgetForAction(action);
            // A button whose action is visible but which is itself hidden inside the bar is one
            // that did not fit. Separators and actions hidden on purpose do not count.
            if (button && !action->isSeparator() && action->isVisible() &&
                !button->isVisibleTo(bar))
                faults.append(
                    QStringLiteral("%1 hides %2").arg(bar->objectName(), action->objectName()));
        }
    }
    return faults;
}

// Column captions cut short without the whole caption in their tool tip, and panes that open
// scrolled away from their start.
QStringList hiddenStartsOf(QWidget *window)
{
    QStringList faults;
    for (ElidingHeaderView *header : window->findChildren<ElidingHeaderView *>()) {
        if (!header->isVisibleTo(window) || !header->model())
            continue;
        for (int section = 0; section < header->count(); ++section) {
            const QString caption =
                header->model()->headerData(section, header->orientation()).toString();
            // The section's rectangle in viewport coordinates. Sections that are hidden or have no
            // width, and captions that fit, are passed over.
            const QRect place(header->sectionViewportPosition(section), 0,
                              header->sectionSize(section), header->height());
            if (header->isSectionHidden(section) || place.isEmpty() ||
                header->fontMetrics().horizontalAdvance(caption) <= place.width())
                continue;
            // A ToolTip help event at the section's centre is sent to the viewport, just as
            // hovering there would send one. The tool tip then shown must be the whole caption.
            QHelpEvent help(QEvent::ToolTip, place.center(),
                            header->viewport()->mapToGlobal(place.center()));
            QApplication::sendEvent(header->viewport(), &help);
            if (QToolTip::text() != caption)
                faults.append(
                    QStringLiteral("the caption \"%1\" is cut without a tool tip").arg(caption));
            // Hidden again, so the next section's check does not read this one's tip.
            QToolTip::hideText();
        }
    }
    // QLineEdit::setText leaves the cursor at the end, so a long read-only text would open showing
    // its tail unless its cursor is back at 0.
    for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
        if (edit->isVisibleTo(window) && edit->window() == window && edit->isReadOnly() &&
            edit->cursorPosition() != 0)
            faults.append(QStringLiteral("%1 opens scrolled to its end").arg(edit->objectName()));
    }
    // A pane that opens scrolled sideways hides the start of its lines.
    for (QAbstractScrollArea *pane : window->findChildren<QAbstractScrollArea *>()) {
        const QScrollBar *sideways = pane->horizontalScrollBar();
        if (pane->isVisibleTo(window) && pane->window() == window &&
            sideways->value() != sideways->minimum())
            faults.append(QStringLiteral("%1 opens scrolled sideways").arg(pane->objectName()));
    }
    return faults;
}

// Pictures that another widget of the window lies over, such as the traffic graph under the
// diagnostics window's list.
QStringList coveredPicturesOf(QWidget *window)
{
    QStringList faults;
    // Places are compared in window coordinates.
    const auto placeOf = [window](const QWidget *widget) {
        return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    };
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // Only labels that show a pixmap count as pictures here.
    for (const QLabel *picture : window->findChildren<QLabel *>()) {
        if (!picture->isVisibleTo(window) || picture->window() != window ||
            picture->pixmap().isNull())
            continue;
        for (const QWidget *other : widgets) {
            // A picture's own ancestors contain it and its descendants lie on it, so neither
            // counts. Rectangles that only touch edge to edge do not intersect.
            if (other == picture || !other->isVisibleTo(window) || other->window() != window ||
                other->isAncestorOf(picture) || picture->isAncestorOf(other))
                continue;
            if (placeOf(other).intersects(placeOf(picture)))
                faults.append(QStringLiteral("%1 lies over the picture %2")
                                  .arg(other->objectName(), picture->objectName()));
        }
    }
    return faults;
}

// Texts that lie over each other, as fixed places do where the font grows.
QStringList overlappingTextsOf(QWidget *window)
{
    QStringList faults;
    QList<const QLabel *> texts;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->isVisibleTo(window) && label->window() == window && !label->text().isEmpty())
            texts.append(label);
    }
    const auto placeOf = [window](const QWidget *widget) {
        return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    };
    // Each pair is compared once. For example, 4 labels give 6 pairs, and a crossing is reported
    // once in label order.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            if (placeOf(texts[i]).intersects(placeOf(texts[j])))
                faults.append(QStringLiteral("\"%1\" lies over \"%2\"")
                                  .arg(texts[i]->text(), texts[j]->text()));
        }
    }
    return faults;
}

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void showsEveryWindowAtItsSize_data();
    void showsEveryWindowAtItsSize();
    // The dark and large-font checks run over the same rows as the designed one.
    void keepsEveryTextReadableUnderADarkPalette_data() { showsEveryWindowAtItsSize_data(); }
    void keepsEveryTextReadableUnderADarkPalette();
    void growsToTheDesktopsLargerFont_data() { showsEveryWindowAtItsSize_data(); }
    void growsToTheDesktopsLargerFont();
    void paintsListPicturesAtTheDevicesResolution_data();
    void paintsListPicturesAtTheDevicesResolution();

private:
    // Shows the window of the current row on the given desktop and returns where it falls short.
    QStringList lookAt(Desktop desktop);
    // Kept as a member so cleanup destroys the fixture after each row, even when a check returns
    // early.
    std::unique_ptr<FormFixture> m_fixture;
    // The palette after UseProgramFont in initTestCase, put back after each row.
    QPalette m_designedPalette;
};

// Widgets that a platform theme may give a palette of their own.
constexpr const char *kThemedKinds[] = {"QLineEdit", "QAbstractItemView", "QCheckBox",
                                        "QPushButton"};

void TestWindowFit::initTestCase()
{
    // The program font is in place before the designed palette is read.
    UseProgramFont();
    m_designedPalette = QApplication::palette();
}

void TestWindowFit::cleanup()
{
    // The windows are destroyed before the palette and font change back, so none repaints under
    // the half-restored look.
    m_fixture.reset();
    QApplication::setPalette(m_designedPalette);
    // The per-kind palettes set for the dark desktop are replaced with the designed one as well,
    // since the application palette alone does not reset them.
    for (const char *kind : kThemedKinds)
        QApplication::setPalette(m_designedPalette, kind);
    // The font is set again after growsToTheDesktopsLargerFont set it to 13 points.
    UseProgramFont();
}

void TestWindowFit::showsEveryWindowAtItsSize_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<bool>("englishInterface");

    const QList<WindowCase> cases = windowCases();
    // 15 windows times empty or filled, English or Japanese texts and the two interface languages
    // give 8 rows each, 120 in all.
    for (int i = 0; i < cases.size(); ++i) {
        for (const bool filled : {false, true}) {
            for (const bool japanese : {false, true}) {
                for (const bool englishInterface : {false, true}) {
                    QTest::addRow("%s, %s, %s, %s interface", cases[i].name,
                                  filled ? "filled" : "empty", japanese ? "Japanese" : "English",
                                  englishInterface ? "English" : "Japanese")
                        << i << filled << japanese << englishInterface;
                }
            }
        }
    }
}

QStringList TestWindowFit::lookAt(Desktop desktop)
{
    // QFETCH reads the current row, so lookAt is only called from inside a data-driven test
    // function.
    QFETCH(int, window);
    QFETCH(bool, filled);
    QFETCH(bool, japanese);
    QFETCH(bool, englishInterface);

    const WindowCase test = windowCases().at(window);
    m_fixture = std::make_unique<FormFixture>(
        std::nullopt, englishInterface ? QLocale(QLocale::English, QLocale::UnitedStates)
                                       : QLocale(QLocale::Japanese, QLocale::Japan));
    FormFixture &fixture = *m_fixture;
    // The main form is shown and logged in before the case runs, so every window opens over a
    // logged-in session.
    fixture.form().show();
    fixture.logIn();
    QWidget *shownWindow = test.show(fixture, japanese ? kJapanese : kEnglish, filled);
    // A window that a message should have opened but did not is reported as a fault, and the
    // checks below are skipped.
    if (!shownWindow->isVisible() || !QTest::qWaitForWindowExposed(shownWindow))
        return {QStringLiteral("%1 is not shown").arg(QString::fromLatin1(test.name))};
    // Queued layout and paint events run before the picture is taken and anything is measured.
    DrainEventLoop();
    // TOVREL_WINDOW_PICTURES=folder keeps a picture of every window looked at, for the docs and
    // for a reviewer.
    const QString pictures = qEnvironmentVariable("TOVREL_WINDOW_PICTURES");
    // For example, LoginForm, empty, English texts, English interface, dark desktop at a ratio of
    // 2 is saved as LoginForm-empty-en-english-dark-2x.png in the folder, which is created when
    // missing.
    if (!pictures.isEmpty() && QDir().mkpath(pictures))
        shownWindow->grab().save(
            QStringLiteral("%1/%2-%3-%4%5%6.png")
                .arg(pictures, QString::fromLatin1(test.name),
                     filled ? QStringLiteral("filled") : QStringLiteral("empty"),
                     japanese ? QStringLiteral("ja") : QStringLiteral("en"),
                     englishInterface ? QStringLiteral("-english") : QString(),
                     suffixOf(desktop) + scaleSuffixOf(shownWindow)));
    // On the designed desktop a window is its designed size; elsewhere that size is its least.
    QStringList faults =
        faultsOf(shownWindow, desktop == Desktop::Designed ? test.clientSize : QSize());
    // Off the designed desktop the design size is a floor with the same 4-pixel leeway. For
    // example, the 723 x 488 main window must be at least 719 x 484.
    if (desktop != Desktop::Designed && test.clientSize.isValid() &&
        (shownWindow->width() < test.clientSize.width() - 4 ||
         shownWindow->height() < test.clientSize.height() - 4))
        faults.append(QStringLiteral("%1 is smaller than its design").arg(test.name));
    faults += overflowsOf(shownWindow);
    faults += hiddenStartsOf(shownWindow);
    faults += coveredPicturesOf(shownWindow);
    faults += overlappingTextsOf(shownWindow);
    // Contrast is only checked on the dark desktop.
    if (desktop == Desktop::Dark)
        faults += unreadableTextsOf(shownWindow);
    return faults;
}

void TestWindowFit::showsEveryWindowAtItsSize()
{
    const QStringList faults = lookAt(Desktop::Designed);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestWindowFit::keepsEveryTextReadableUnderADarkPalette()
{
    const QPalette dark = darkPalette();
    // The dark palette is set before lookAt builds the fixture, so every window is created under
    // it; cleanup puts the designed one back.
    QApplication::setPalette(dark);
    for (const char *kind : kThemedKinds)
        QApplication::setPalette(dark, kind);
    const QStringList faults = lookAt(Desktop::Dark);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestWindowFit::growsToTheDesktopsLargerFont()
{
    // A platform theme sets the desktop's font after the program has set its own.
    QFont large = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // 13 points matches the "-13pt" suffix of the pictures.
    large.setPointSize(13);
    // Set after initTestCase applied the program font, as a platform theme would.
    QApplication::setFont(large);
    const QStringList faults = lookAt(Desktop::LargeFont);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestWindowFit::paintsListPicturesAtTheDevicesResolution_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<qreal>("ratio");
    // 3 lists times 3 ratios give 9 rows.
    for (const char *list : {"UserListView", "VectorListView", "ContactListView"}) {
        for (const qreal ratio : {1.25, 1.5, 2.0})
            QTest::addRow("%s at %g", list, ratio) << QString::fromLatin1(list) << ratio;
    }
}

void TestWindowFit::paintsListPicturesAtTheDevicesResolution()
{
    QFETCH(QString, list);
    QFETCH(qreal, ratio);

    FormFixture fixture;
    fixture.form().show();
    fixture.logIn();
    // One vector, one sub vector, one user with a ping and one online contact give each of the
    // three lists a row with a picture.
    fixture.receive("ZOL_CLIENT_VECTOR;Arena/PSP;1;");
    fixture.receive("ZOL_CLIENT_SUB_VECTOR;Arena/PSP/Action;3;0;x;8;");
    fixture.receive("ZOL_CLIENT_JOINS_VECTOR;bob;");
    fixture.receive("ZOL_CLIENT_ARENA_PING;bob;40;2;1;3;");
    fixture.receive("ZOL_CLIENT_ADD_CONTACT;bob;");
    fixture.receive("ZOL_CLIENT_CONTACT_ONLINE;bob;");
    DrainEventLoop();
    // The user and vector lists live in the main window, while the contact list lives in its own
    // form, searched when the first lookup finds nothing.
    auto *view = fixture.form().window()->findChild<QAbstractItemView *>(list);
    if (!view)
        view = fixture.rooms().contactList().contactListForm().findChild<QAbstractItemView *>(list);
    QVERIFY(view);
    QVERIFY(view->model()->rowCount() > 0);
    QIcon picture;
    // The first column whose row 0 carries a decoration icon supplies the picture.
    for (int column = 0; picture.isNull() && column < view->model()->columnCount(); ++column)
        picture = view->model()->index(0, column).data(Qt::DecorationRole).value<QIcon>();
    QVERIFY(!picture.isNull());

    // A list paints its row pictures into the device's pixels; they must be the picture drawn
    // at that resolution, not the 16-pixel one stretched.
    const QSize logical(16, 16);
    // 16 logical pixels at the ratio, so 1.5 gives 24 x 24 device pixels. With the ratio set on
    // the image, the painter's 16 x 16 covers the whole image.
    QImage painted(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    painted.setDevicePixelRatio(ratio);
    painted.fill(Qt::transparent);
    {
        QPainter painter(&painted);
        picture.paint(&painter, QRect(QPoint(0, 0), logical));
    }
    // The icon's own picture for 16 x 16 at this ratio, converted to the same format as the
    // painted image so the pixels can be compared.
    const QImage drawn = picture.pixmap(logical, ratio)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Both must be 16 times the ratio in device pixels; 1.25, for example, gives 20 x 20.
    QCOMPARE(drawn.size(), painted.size());
    // The painted image takes the drawn one's device pixel ratio, so the two images differ at most
    // in their pixels.
    painted.setDevicePixelRatio(drawn.devicePixelRatio());
    QCOMPARE(painted, drawn);
}

QTEST_MAIN(TestWindowFit)
#include "tst_window_fit.moc"
