#include "ferrymate/cli/protocol_log_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace pf::ferry {

ProtocolLogFile::ProtocolLogFile(const std::string& path) : m_file(std::fopen(path.c_str(), "wb")) {
    if (!m_file)
        throw std::runtime_error("--log " + path + ": cannot be written (" + std::strerror(errno) + ")");
}

LogSink ProtocolLogFile::sink() {
    return [file = m_file.get()](std::string_view line, LogColour) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputs("\r\n", file);
        std::fflush(file);
    };
}

} // namespace pf::ferry
