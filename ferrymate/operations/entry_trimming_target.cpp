/*
 * Passes blocks to the inner target until the entry's length, taken from the first block's header,
 * has been passed on. Later bytes are cut off, and blocks that hold none of the entry are dropped
 * but reported as written.
 */
#include "ferrymate/operations/entry_trimming_target.h"

#include "entry/entry_header.h"

#include <algorithm>

namespace pf {

bool EntryTrimmingTarget::Write(std::span<const std::uint8_t> block) {
    if (!m_started) {
        m_started = true;
        if (const auto record = decodeEntryHeader(block))
            m_left = kEntryHeaderSize + std::uint64_t{record->size};
    }
    if (!m_left)
        return m_inner.Write(block);
    const std::size_t kept = static_cast<std::size_t>(std::min<std::uint64_t>(*m_left, block.size()));
    *m_left -= kept;
    return kept == 0 || m_inner.Write(block.first(kept));
}

} // namespace pf
