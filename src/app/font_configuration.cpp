#include "font_configuration.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

FontConfigurationReading::FontConfigurationReading()
{
    try {
        m_reader = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to spare: the font database reads the configuration itself, as ever.
    }
}

FontConfigurationReading::~FontConfigurationReading()
{
    wait();
}

void FontConfigurationReading::wait()
{
    if (m_reader.joinable())
        m_reader.join();
}
