#pragma once
// The PC file of a receive: written beside its name and put in place when
// the transfer ended well. When it did not, the blocks that arrived are kept
// as "<name>.partial" and the file of that name stays as it was.

#include "entry/replacement_file.h"
#include "ferrymate/link/receive_target.h"

#include <string>

namespace pf {

// The suffix of the file that keeps the blocks of a failed receive.
inline constexpr const char* kPartialSuffix = ".partial";

class PartialKeepingTarget final : public ReceiveTarget {
  public:
    explicit PartialKeepingTarget(const std::string& pcPath);
    ~PartialKeepingTarget() override;
    PartialKeepingTarget(const PartialKeepingTarget&) = delete;
    PartialKeepingTarget& operator=(const PartialKeepingTarget&) = delete;

    bool Open() override;
    bool Write(std::span<const std::uint8_t> block) override;
    bool Finish() override;

  private:
    std::string m_pcPath;
    ReplacementFile m_file;
    bool m_finished = false;
};

} // namespace pf
