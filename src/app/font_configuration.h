#pragma once

#include <thread>

// Reads the desktop's font configuration on a thread of its own from the program's first moment.
// It is a good part of the start and needs nothing of the program, so the application and the
// single-instance lock are set up meanwhile; Qt's font database finds it read.
class FontConfigurationReading {
public:
    FontConfigurationReading();
    // Waits for the reading, as wait() does.
    ~FontConfigurationReading();
    FontConfigurationReading(const FontConfigurationReading &) = delete;
    FontConfigurationReading &operator=(const FontConfigurationReading &) = delete;

    // Before the first use of a font: two readings at once would each do all the work.
    void wait();

private:
    std::thread m_reader;
};
