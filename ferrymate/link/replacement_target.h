#pragma once

// A receive target on a PC path that replaces the file only when the
// transfer ends well: the blocks go to a temporary file beside it, renamed
// over it when the last block is in. A failed or cancelled receive leaves an
// existing file as it was and makes no new one. A device (such as a pipe)
// named as the target is written in place.

#include "entry/replacement_file.h"
#include "ferrymate/link/receive_target.h"

#include <filesystem>

namespace pf {

class ReplacementTarget final : public ReceiveTarget {
  public:
    explicit ReplacementTarget(const std::filesystem::path& path)
        : m_file(path.string(), ReplacementFile::OtherTargets::WriteInPlace) {}

    bool Open() override { return m_file.open(); }
    bool Write(std::span<const std::uint8_t> block) override { return m_file.write(block); }
    bool Finish() override { return m_file.commit(); }

  private:
    ReplacementFile m_file;
};

} // namespace pf
