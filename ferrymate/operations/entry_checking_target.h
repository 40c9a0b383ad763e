#pragma once
// A receive target that checks what arrives as a file entry before passing
// it on: the first block must begin with an entry header, the blocks must
// hold the whole entry its header describes (128 + size bytes), and nothing
// but the filler of the last block may follow it. Where the cartridge's
// listing gave the entry's length (header included), the blocks must agree
// with that too. A block past the end is refused at once; a short entry is
// refused at its end. Refusals carry their cause in the user's words and
// count as refused data (RefusedData()), so the engine gives the transfer up
// and the inner target keeps what it has.

#include "ferrymate/link/receive_target.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pf {

class EntryCheckingTarget final : public ReceiveTarget {
  public:
    // `listedLength`: the entry's length as listed, when it is known.
    EntryCheckingTarget(ReceiveTarget& inner, std::optional<std::uint64_t> listedLength);

    bool Open() override { return m_inner.Open(); }
    bool Write(std::span<const std::uint8_t> block) override;
    bool Finish() override;
    std::string FailureCause() const override;
    bool RefusedData() const override { return !m_refusal.empty(); }

  private:
    // The lengths the entry must have: by its header, and by the listing.
    struct Expected {
        std::uint64_t length = 0;
        const char* by = "";
    };
    bool refuse(std::string cause);
    std::optional<std::string> overrun(const Expected& expected) const;
    std::optional<std::string> shortfall(const Expected& expected) const;

    ReceiveTarget& m_inner;
    std::optional<Expected> m_byHeader;
    std::optional<Expected> m_byListing;
    std::uint64_t m_received = 0;
    std::string m_refusal;
};

} // namespace pf
