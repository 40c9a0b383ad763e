#pragma once
// --log FILE: the protocol exchange as Ferrymate's log shows it, saved as
// its plain-text save writes it: commands, replies and markers one per line,
// as the cartridge's bytes (Shift-JIS), each ended by CR LF. Every line is
// flushed, so an interrupted run keeps what was exchanged; a line or a close
// that fails is noted (output_check.h).

#include "ferrymate/link/log_sink.h"

#include <cstdio>
#include <memory>
#include <string>

namespace pf::ferry {

class ProtocolLogFile {
  public:
    // Creates or empties `path`; raises std::runtime_error naming the file
    // and the system's reason when it cannot.
    explicit ProtocolLogFile(const std::string& path);

    // The sink that appends to the file.
    LogSink sink();
    // Closes the file; nothing may be logged to it afterwards.
    void close();

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::string m_path;
    std::unique_ptr<std::FILE, Closer> m_file;
};

} // namespace pf::ferry
