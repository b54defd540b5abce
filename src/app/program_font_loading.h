#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

// Opens the desktop's fonts on a thread of its own from the program's first moment: reading the
// font configuration and listing the fonts is a good part of the start and needs nothing of the
// program, so the application, its single-instance lock and its bus connection are set up
// meanwhile.
class ProgramFontLoading {
public:
    ProgramFontLoading();
    ~ProgramFontLoading();
    ProgramFontLoading(const ProgramFontLoading &) = delete;
    ProgramFontLoading &operator=(const ProgramFontLoading &) = delete;

    // Lets the thread ask Qt's font database, which only a built application has, for as long
    // as it lives; it waits for the thread as it goes, so it is made after the application.
    class ApplicationBuilt {
    public:
        explicit ApplicationBuilt(ProgramFontLoading &loading);
        ~ApplicationBuilt();
        ApplicationBuilt(const ApplicationBuilt &) = delete;
        ApplicationBuilt &operator=(const ApplicationBuilt &) = delete;

    private:
        ProgramFontLoading &m_loading;
    };

    // Waits for the fonts and makes the program font the application's; only once the
    // application is built.
    void use();

private:
    void load();
    void go(bool withApplication);
    void wait();

    std::mutex m_mutex;
    std::condition_variable m_told;
    bool m_toldToGo = false;
    bool m_applicationBuilt = false;
    bool m_tahoma = false;
    bool m_loaded = false; // m_tahoma is the thread's answer
    std::thread m_loader;
};
