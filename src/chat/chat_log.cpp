#include "chat_log.h"

#include "action_table.h"
#include "chat_font_dialog.h"
#include "clock.h"
#include "error_guard.h"
#include "even_lines.h"
#include "log_file.h"
#include "memo_lines.h"
#include "pane_look.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <limits>

ChatLog::ChatLog(const Collaborators &with, QObject *parent)
    : QObject(parent)
    , m_with(with)
    , m_pane(nullptr)
{
    // Even lines first: the lines waiting for the pane belong to the document it then shows.
    KeepLinesEven(with.chatLogMemo);
    m_pane = new BatchedMemo(with.chatLogMemo);
    QPlainTextEdit *pane = m_with.chatLogMemo;
    // The pane only grows; an undo history of it would only eat memory.
    pane->document()->setUndoRedoEnabled(false);
    pane->setMaximumBlockCount(kPaneLineLimit);
    pane->setFont(defaultFont());
    clearContents();
    connect(m_with.logFile, &LogFile::writingFailed, this, &ChatLog::logWritingFailed);
    connect(m_with.logFile, &LogFile::writingResumed, this, &ChatLog::logWritingResumed);
}

void ChatLog::bindActions(ActionTable &actions)
{
    using enum ActionId;
    actions.setHandler(ClearContents, [this] { clearContents(); });
    actions.setHandler(SettingFont, [this] { chooseFont(m_with.chatLogMemo->window()); });
    // The two sound switches show a loudspeaker while on, also when a handler turns one off.
    for (const ActionId soundSwitch : {ToggleAudioNotification, ToggleEnterExitAudioNotification})
        actions.showCheckedStateAs(soundSwitch, ActionImage::SoundOn, ActionImage::SoundOff);
}

void ChatLog::sessionActiveChanged(bool active)
{
    ShowSessionLook({m_with.chatLogMemo}, active);
}

QFont ChatLog::defaultFont()
{
    // The application font already prefers Tahoma; the chat reads larger than the rest.
    QFont font = QApplication::font();
    font.setPixelSize(16);
    return font;
}

bool ChatLog::AddChatLine(const QString &text)
{
    // The clock is read once a line: reading the local time looks at the time zone file.
    const QDateTime now = m_with.clock->now();
    m_pane->append(paneLine(text, now));
    if (!m_with.saveLog->isChecked())
        return false;
    // A line the disk refused counts as taken: the log file tells its failure once.
    m_with.logFile->AppendLogLine(text, now);
    return true;
}

void ChatLog::AddNoticeLine(const QString &text)
{
    m_pane->append(paneLine(text, m_with.clock->now()));
}

QString ChatLog::paneLine(const QString &text, const QDateTime &now)
{
    if (!m_with.timestamps->isChecked())
        return text;
    // A burst of lines shares its minute: the stamp is made once for it.
    const QTime time = now.time();
    if (m_stamp.isEmpty() || time.hour() != m_stampTime.hour() ||
        time.minute() != m_stampTime.minute()) {
        m_stampTime = time;
        m_stamp = u'[' + TimeStamp(time) + u']';
    }
    return m_stamp + text;
}

void ChatLog::logWritingFailed(const QString &folder, const QString &reason)
{
    const QString text =
        folder.isEmpty() ? QCoreApplication::translate(
                               "ChatLog", "ホームフォルダがないため、ログは記録されません。")
                         : QCoreApplication::translate("ChatLog", "ログを書き込めません: %1 (%2)")
                               .arg(folder, reason);
    AddNoticeLine(text);
    Q_EMIT notice(text);
}

void ChatLog::logWritingResumed(qint64 lostLines)
{
    const int lost = int(std::min<qint64>(lostLines, std::numeric_limits<int>::max()));
    const QString text = QCoreApplication::translate(
        "ChatLog", "ログの書き込みを再開しました。記録できなかった行: %n", nullptr, lost);
    AddNoticeLine(text);
    Q_EMIT notice(text);
}

void ChatLog::showPendingLines()
{
    m_pane->flush();
}

void ChatLog::clearContents()
{
    m_pane->discard();
    m_with.chatLogMemo->clear();
}

void ChatLog::chooseFont(QWidget *dialogParent)
{
    QPlainTextEdit *pane = m_with.chatLogMemo;
    auto *dialog =
        new ChatFontDialog(pane->font(), pane->palette().color(QPalette::Text), dialogParent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ChatFontDialog::chosen, this, [this](const QFont &font, const QColor &colour) {
        m_with.guard->run([&] { applyFont(font, colour); });
    });
    dialog->open();
}

void ChatLog::applyFont(const QFont &font, const QColor &colour)
{
    QPlainTextEdit *pane = m_with.chatLogMemo;
    pane->setFont(font);
    QPalette look = pane->palette();
    look.setColor(QPalette::Text, colour);
    pane->setPalette(look);
}
