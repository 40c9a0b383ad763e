#pragma once
// The pace at which a progress display follows a transfer: about four times
// a second, plus the first and the last block, so that a fast line is not
// slowed by redrawing and the display still ends on the true count.

#include "ferrymate/operations/progress_sink.h"

#include <chrono>
#include <optional>

namespace pf {

inline constexpr std::chrono::milliseconds kDisplayInterval{250};

class DisplayPace {
  public:
    // Whether `progress` should be shown: the first update of a file, the
    // last block (when the bar's maximum is known), or kDisplayInterval
    // after the last one shown. Counts it as shown when true.
    bool due(const TransferProgress& progress) {
        const bool last = progress.maximum > 0 && progress.blocks >= progress.maximum;
        if (!last && m_shownAt && progress.elapsed - *m_shownAt < kDisplayInterval)
            return false;
        m_shownAt = progress.elapsed;
        return true;
    }
    // A new file: its first update is shown.
    void reset() { m_shownAt.reset(); }

  private:
    std::optional<std::chrono::milliseconds> m_shownAt;
};

} // namespace pf
