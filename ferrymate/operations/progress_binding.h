#pragma once
// Binds a progress sink to an XMODEM engine of the data module for one
// transfer: the engine's block callback feeds the sink, the sink's Cancel
// sets the engine's cancel flag. Unbound when the object goes, so no
// callback or Cancel survives into the next operation.

#include "ferrymate/link/link_clock.h"

#include <cstdint>

namespace pf {

class ProgressSink;
class TXModem2;

// The blocks of a transfer of `bytes` as a progress bar's maximum: none for
// a size below 0, held at the largest int.
int progressBlocks(std::int64_t bytes);

class ProgressBinding {
  public:
    // `maximum` is the bar's maximum, `totalBytes` the file's size.
    ProgressBinding(TXModem2& engine, ProgressSink& sink, int maximum, std::uint64_t totalBytes);
    ~ProgressBinding();
    ProgressBinding(const ProgressBinding&) = delete;
    ProgressBinding& operator=(const ProgressBinding&) = delete;

  private:
    TXModem2& m_engine;
    ProgressSink& m_sink;
    int m_maximum = 0;
    std::uint64_t m_totalBytes = 0;
    LinkClock::TimePoint m_start;
};

} // namespace pf
