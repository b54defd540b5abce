#include "program_font_loading.h"

#include "program_font.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

ProgramFontLoading::ProgramFontLoading()
{
    try {
        m_loader = std::thread([this] { load(); });
    } catch (const std::system_error &) {
        // No thread to spare: use() opens the fonts itself, as ever.
    }
}

ProgramFontLoading::~ProgramFontLoading()
{
    go(false);
    wait();
}

void ProgramFontLoading::load()
{
    // Qt's font database reads the same configuration; read twice at once, each would do all
    // the work, so the database is asked only after this.
    FcInit();
    std::unique_lock lock(m_mutex);
    m_told.wait(lock, [this] { return m_toldToGo; });
    if (!m_applicationBuilt)
        return;
    lock.unlock();
    const bool tahoma = ProvideTahoma();
    lock.lock();
    m_tahoma = tahoma;
    m_loaded = true;
}

void ProgramFontLoading::go(bool withApplication)
{
    const std::lock_guard lock(m_mutex);
    if (m_toldToGo)
        return;
    m_toldToGo = true;
    m_applicationBuilt = withApplication;
    m_told.notify_one();
}

void ProgramFontLoading::wait()
{
    if (m_loader.joinable())
        m_loader.join();
}

void ProgramFontLoading::use()
{
    go(true);
    wait();
    if (m_loaded)
        UseProgramFont(m_tahoma);
    else
        UseProgramFont();
}

ProgramFontLoading::ApplicationBuilt::ApplicationBuilt(ProgramFontLoading &loading)
    : m_loading(loading)
{
    m_loading.go(true);
}

ProgramFontLoading::ApplicationBuilt::~ApplicationBuilt()
{
    // The thread may still be asking the font database, which goes with the application.
    m_loading.wait();
}
