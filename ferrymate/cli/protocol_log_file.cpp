/*
 * Writes logged lines to a file opened for writing on construction. Each line gets CR LF and a
 * flush. A failed write, flush or close is noted rather than thrown.
 */
#include "ferrymate/cli/protocol_log_file.h"

#include "ferrymate/cli/output_check.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace pf::ferry {

ProtocolLogFile::ProtocolLogFile(const std::string& path)
    : m_path(path), m_file(std::fopen(path.c_str(), "wb")) {
    if (!m_file)
        throw std::runtime_error("--log " + path + ": cannot be written (" + std::strerror(errno) + ")");
}

LogSink ProtocolLogFile::sink() {
    // The lambda captures the raw FILE pointer, so the sink must not be called after close() or
    // after this object is destroyed.
    return [file = m_file.get(), path = m_path](std::string_view line, LogColour) {
        const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size() &&
                             std::fputs("\r\n", file) >= 0 && std::fflush(file) == 0;
        if (!written)
            NoteOutputFailure(path, errno);
    };
}

void ProtocolLogFile::close() {
    // release() hands the pointer over, so the deleter does not close the file a second time.
    if (std::fclose(m_file.release()) != 0)
        NoteOutputFailure(m_path, errno);
}

} // namespace pf::ferry
