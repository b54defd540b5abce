/*
 * Runs the work and hands any exception escaping it to the reporter as a message, instead of
 * letting it propagate.
 */
#include "error_guard.h"

#include <QCoreApplication>

#include <exception>

void ErrorGuard::run(const std::function<void()> &work) const
{
    try {
        work();
    } catch (const std::exception &error) {
        m_reporter.reportError(QString::fromStdString(error.what()));
    } catch (...) {
        m_reporter.reportError(
            QCoreApplication::translate("ErrorGuard", "予期しないエラーが発生しました。"));
    }
}
