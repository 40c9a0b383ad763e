#pragma once
// The progress of transfers on standard error when it is a terminal: one
// line per file, redrawn in place at most four times a second (and at its
// end), with a bar, the bytes done of the whole, the speed and the time
// left, fitting the terminal's width; nothing when standard error is no
// terminal or --quiet is given. Speed and time are measured on the real clock (the link's clock
// may run scaled, see --timeout).

#include "ferrymate/operations/progress_sink.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace pf::ferry {

class TerminalProgress final : public ProgressSink {
  public:
    // `enabled`: draw at all (standard error is a terminal).
    explicit TerminalProgress(bool enabled) : m_enabled(enabled) {}

    void show() override {}
    void startFile(std::string_view label, int maximum) override;
    void update(const TransferProgress& progress) override;
    void close() override;

  private:
    void endLine();

    static constexpr int kRedrawsPerSecond = 4;

    bool m_enabled = false;
    bool m_drawn = false;
    std::string m_label;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastDrawn;
};

// The line drawn for `progress` of the file `label` after `elapsed` real
// time, fitting `width` columns (the last one left free): label, bar,
// percentage, bytes done of the whole, speed and time left. Where the bar
// would be shorter than ten columns the label is left out, then the speed.
std::string ProgressLine(std::string_view label, const TransferProgress& progress,
                         std::chrono::milliseconds elapsed, int width);

} // namespace pf::ferry
