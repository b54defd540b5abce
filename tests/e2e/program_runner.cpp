/*
 * Runs a program as a child process on the offscreen platform, with its runtime and data
 * directories under a temporary home and with stdout and stderr merged into one stream. Output
 * accumulates in a buffer: each outputLines() call appends whatever arrived since the last read,
 * so the waits that poll countOutputLines see all output so far. A child still running when the
 * runner is destroyed is killed.
 */
#include "program_runner.h"

#include <QTest>

#include <csignal>

ProgramRunner::ProgramRunner(QString program, QStringList arguments, const QTemporaryDir &home)
    : m_program(std::move(program))
    , m_arguments(std::move(arguments))
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // These paths inside the given directory are only named here, not created.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

ProgramRunner::~ProgramRunner()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

// Takes effect only if called before start(), because the process receives its environment when it
// starts.
void ProgramRunner::setEnvironmentValue(const QString &name, const QString &value)
{
    QProcessEnvironment environment = m_process.processEnvironment();
    environment.insert(name, value);
    m_process.setProcessEnvironment(environment);
}

bool ProgramRunner::start()
{
    m_process.start(m_program, m_arguments);
    return m_process.waitForStarted(5000);
}

QStringList ProgramRunner::outputLines()
{
    m_output += QString::fromUtf8(m_process.readAll());
    // Empty lines are dropped, and a line still being written appears as its partial text.
    return m_output.split(u'\n', Qt::SkipEmptyParts);
}

int ProgramRunner::countOutputLines(const QString &text)
{
    int count = 0;
    for (const QString &line : outputLines())
        count += line.contains(text) ? 1 : 0;
    return count;
}

bool ProgramRunner::waitForOutput(const QString &text, std::chrono::milliseconds timeout)
{
    // qWaitFor keeps the event loop running between checks, so output keeps arriving while it
    // waits.
    return QTest::qWaitFor([&] { return countOutputLines(text) > 0; }, int(timeout.count()));
}

bool ProgramRunner::waitForExit(std::chrono::milliseconds timeout)
{
    return QTest::qWaitFor([&] { return m_process.state() == QProcess::NotRunning; },
                           int(timeout.count()));
}

void ProgramRunner::signal(int signalNumber)
{
    ::kill(pid_t(m_process.processId()), signalNumber);
}
