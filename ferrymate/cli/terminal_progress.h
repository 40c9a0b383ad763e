#pragma once
// The progress of transfers on standard error when it is a terminal: one
// line per file, redrawn after every block, with a bar, the bytes done of
// the whole, the speed and the time left; nothing when standard error is no
// terminal. Speed and time are measured on the real clock (the link's clock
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

    bool m_enabled = false;
    bool m_drawn = false;
    std::string m_label;
    std::chrono::steady_clock::time_point m_start;
};

// The line drawn for `progress` of the file `label` after `elapsed` real
// time, fitting `width` columns: label, bar, percentage, bytes done of the
// whole, speed and time left.
std::string ProgressLine(std::string_view label, const TransferProgress& progress,
                         std::chrono::milliseconds elapsed, int width);

} // namespace pf::ferry
