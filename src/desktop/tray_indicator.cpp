#include "tray_indicator.h"

#include "notification_server.h"
#include "painted_icon.h"
#include "pictures.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>

namespace {

QIcon iconFor(TrayState::Look look)
{
    const PictureFunction ring = [](QPainter &p) {
        Picture::engineRing(p, QRectF(0, 0, 16, 16), 3);
    };
    switch (look) {
    case TrayState::Look::Greyed:
        return PaintedIcon(Faded(ring));
    case TrayState::Look::Plain:
        return PaintedIcon(ring);
    case TrayState::Look::Marked:
        return PaintedIcon([ring](QPainter &p) {
            ring(p);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 40, 40));
            p.drawEllipse(QRectF(9, 0, 7, 7));
        });
    }
    return {};
}

} // namespace

TrayState::Look TrayState::look() const
{
    if (!attached)
        return Look::Greyed;
    return unreadFrom.isEmpty() ? Look::Plain : Look::Marked;
}

QString TrayState::toolTip() const
{
    QStringList lines{QStringLiteral("TovrelUI")};
    if (!attached) {
        lines << QCoreApplication::translate("TrayState", "エンジンに接続していません");
    } else if (!loggedIn) {
        lines << QCoreApplication::translate("TrayState",
                                             "エンジンに接続しています。ログインしていません");
    } else {
        lines << QCoreApplication::translate("TrayState", "%1 としてログイン中")
                     .arg(MarkupFree(ownQTag));
        lines << (arena.isEmpty()
                      ? QCoreApplication::translate("TrayState", "General Chat にいます")
                      : QCoreApplication::translate("TrayState", "%1 にいます")
                            .arg(MarkupFree(arena)));
    }
    if (!unreadFrom.isEmpty()) {
        QStringList named;
        for (const QString &peer : namedPeers())
            named << MarkupFree(shortName(peer));
        QString from = named.join(QStringLiteral(", "));
        if (unreadFrom.size() > kMostPeersNamed)
            from += QCoreApplication::translate("TrayState", " ほか %n 人", nullptr,
                                                int(unreadFrom.size() - kMostPeersNamed));
        lines << QCoreApplication::translate("TrayState", "未読メッセージ: %1").arg(from);
    }
    return lines.join(u'\n');
}

QString TrayState::shortName(const QString &peer)
{
    return peer.size() > kLongestName ? peer.left(kLongestName - 1) + QChar(0x2026) : peer;
}

TrayIndicator::TrayIndicator(TrayActions actions, QObject *parent)
    : QObject(parent)
    , m_actions(std::move(actions))
    , m_menu(std::make_unique<QMenu>())
{
    rebuildMenu();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_icon = new QSystemTrayIcon(iconFor(m_state.look()), this);
    m_icon->setContextMenu(m_menu.get());
    m_icon->setToolTip(m_state.toolTip());
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger && m_actions.raiseMainWindow)
                    m_actions.raiseMainWindow();
            });
    m_icon->show();
}

TrayIndicator::~TrayIndicator() = default;

void TrayIndicator::show(const TrayState &state)
{
    const bool menuChanges = state.unreadFrom != m_state.unreadFrom ||
                             state.loggedIn != m_state.loggedIn ||
                             state.attached != m_state.attached;
    const bool lookChanges = state.look() != m_state.look();
    m_state = state;
    if (menuChanges)
        rebuildMenu();
    if (!m_icon)
        return;
    if (lookChanges)
        m_icon->setIcon(iconFor(m_state.look()));
    m_icon->setToolTip(m_state.toolTip());
}

void TrayIndicator::rebuildMenu()
{
    m_menu->clear();
    m_menu->addAction(tr("TovrelUI の表示/非表示"), this, [this] { m_actions.toggleMainWindow(); });
    m_menu->addAction(tr("コンタクトリスト"), this, [this] { m_actions.showContactList(); });
    for (const QString &peer : m_state.namedPeers()) {
        // An '&' of the QTag is shown, not taken as the entry's access key.
        QString name = TrayState::shortName(peer);
        name.replace(u'&', QStringLiteral("&&"));
        m_menu->addAction(tr("%1 さんの PrivateMessage").arg(name), this,
                          [this, peer] { m_actions.openConversation(peer); });
    }
    QAction *status = m_menu->addAction(tr("アリーナステータスの設定"), this,
                                        [this] { m_actions.setArenaStatus(); });
    status->setEnabled(m_state.attached && m_state.loggedIn);
    m_menu->addSeparator();
    m_menu->addAction(tr("終了"), this, [this] { m_actions.quit(); });
}

QStringList TrayIndicator::menuEntries() const
{
    QStringList entries;
    for (const QAction *action : m_menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return entries;
}
