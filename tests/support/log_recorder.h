/*
 * Captures every line sent to the protocol log sink, with its colour, while a LogRecorder exists,
 * so tests can compare them with expected lines built by red, blue and black.
 */
#pragma once

// Records the protocol log while it lives, as lines with their colours.

#include "ferrymate/link/log_sink.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace pf::test {

struct LogLine {
    std::string text;
    LogColour colour;
    friend bool operator==(const LogLine&, const LogLine&) = default;
};

class LogRecorder {
  public:
    LogRecorder() {
        SetLogSink([this](std::string_view text, LogColour colour) {
            lines.push_back({std::string(text), colour});
        });
    }
    // Clearing the sink here stops the lambda, which captures this, from being called after the
    // recorder is gone.
    ~LogRecorder() { SetLogSink({}); }
    std::vector<LogLine> lines;
};

inline void PrintTo(const LogLine& line, std::ostream* out) {
    *out << "\"" << line.text << "\" rgb(" << int(line.colour.red) << "," << int(line.colour.green) << ","
         << int(line.colour.blue) << ")";
}

inline LogLine red(std::string text) {
    return {std::move(text), clLogCommand};
}
inline LogLine blue(std::string text) {
    return {std::move(text), clLogReply};
}
inline LogLine black(std::string text) {
    return {std::move(text), clLogMarker};
}

} // namespace pf::test
