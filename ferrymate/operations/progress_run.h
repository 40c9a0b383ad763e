#pragma once
// The progress display over one run of transfers: shown when the first file
// starts, kept between files, closed (position 0) when the run ends on any
// path.

#include "ferrymate/operations/progress_sink.h"

#include <string_view>

namespace pf {

class ProgressRun {
  public:
    explicit ProgressRun(ProgressSink& sink) : m_sink(sink) {}
    ~ProgressRun() {
        if (m_shown)
            m_sink.close();
    }
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;

    // Labels the display for the next file (UTF-8), sets the bar's maximum
    // and shows the display if it is not up yet.
    void startFile(std::string_view label, int maximum) {
        m_sink.startFile(label, maximum);
        if (!m_shown)
            m_sink.show();
        m_shown = true;
    }

  private:
    ProgressSink& m_sink;
    bool m_shown = false;
};

} // namespace pf
