#pragma once
// The PC file of a receive. The blocks go into "<name>.partial" in the
// target's own folder, made when the first block arrives (until then an
// older "<name>.partial" stays as it was); when the transfer ends well that
// file is put in place under the name, which keeps an existing file's
// permissions. When it does not, "<name>.partial" keeps the blocks that
// arrived and the file of that name stays as it was; no block, no file.
//
// A name that is a symbolic link keeps the link: the file it names is
// replaced, by a rename where both lie on one file system and else by a copy
// written beside that file. A target that is a folder, a device or a pipe,
// or an existing file that may not be written, is refused when opened. A
// second receive into the same "<name>.partial" at the same time is refused
// (the file is locked while it is written). Failures name the file and the
// system's reason (FailureCause()).

#include "ferrymate/link/receive_target.h"

#include <cstdint>
#include <string>

namespace pf {

// The suffix of the file that keeps the blocks of a failed receive.
inline constexpr const char* kPartialSuffix = ".partial";

class PartialKeepingTarget final : public ReceiveTarget {
  public:
    explicit PartialKeepingTarget(std::string pcPath);
    ~PartialKeepingTarget() override;
    PartialKeepingTarget(const PartialKeepingTarget&) = delete;
    PartialKeepingTarget& operator=(const PartialKeepingTarget&) = delete;

    bool Open() override;
    bool Write(std::span<const std::uint8_t> block) override;
    bool Finish() override;
    std::string FailureCause() const override { return m_cause; }

    // Whether Finish put the file in place.
    bool Finished() const { return m_finished; }

  private:
    bool createPartial();
    bool putInPlace();
    bool copyInPlace(const std::string& target);
    bool fail(const std::string& file, const char* what);

    std::string m_pcPath;
    std::string m_partialPath;
    int m_fd = -1;
    std::uint64_t m_written = 0;
    bool m_finished = false;
    std::string m_cause;
};

} // namespace pf
