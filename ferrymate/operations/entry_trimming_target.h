#pragma once
// A receive target that passes on the entry and leaves out what follows its
// recorded length (its header plus the size it gives): the filler XMODEM adds
// to fill the last block. Placed behind an EntryCheckingTarget, which has
// refused anything but filler after that length by then. A first block that
// holds no entry header is passed on whole.

#include "ferrymate/link/receive_target.h"

#include <cstdint>
#include <optional>

namespace pf {

class EntryTrimmingTarget final : public ReceiveTarget {
  public:
    explicit EntryTrimmingTarget(ReceiveTarget& inner) : m_inner(inner) {}

    bool Open() override { return m_inner.Open(); }
    bool Write(std::span<const std::uint8_t> block) override;
    bool Finish() override { return m_inner.Finish(); }
    std::string FailureCause() const override { return m_inner.FailureCause(); }
    bool RefusedData() const override { return m_inner.RefusedData(); }

  private:
    ReceiveTarget& m_inner;
    bool m_started = false;
    std::optional<std::uint64_t> m_left; // bytes of the entry still to pass on
};

} // namespace pf
