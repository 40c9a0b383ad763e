/*
 * Copies length bytes from offset in a byte source into a replacement file through one buffer of
 * at most 32768 bytes. It stops early when the source returns nothing or a write fails.
 */
#include "tools/hdrgen/copy_range.h"

#include <algorithm>
#include <vector>

namespace hdrgen {

CopyOutcome copyRange(const pf::ByteSource& source, std::uint64_t offset, std::uint64_t length,
                      pf::ReplacementFile& output) {
    constexpr std::size_t kPiece = 32768;
    // Sized to the smaller of a piece and length, so a length of 0 allocates nothing and the loop
    // never runs.
    std::vector<std::uint8_t> piece(static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, length)));
    CopyOutcome outcome;
    while (outcome.copied < length) {
        // Example: a length of 70000 goes as 32768, 32768 and 4464 bytes; a shorter read just
        // continues from the new position.
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, length - outcome.copied));
        const std::size_t got = source.readAt(offset + outcome.copied, std::span(piece).first(want));
        if (got == 0) {
            break;
        }
        if (!output.write(std::span(piece).first(got))) {
            outcome.writeFailed = true;
            break;
        }
        // copied never includes a piece whose write failed.
        outcome.copied += got;
    }
    return outcome;
}

} // namespace hdrgen
