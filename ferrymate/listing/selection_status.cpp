/*
 * Builds the status line for selected rows: their summed size, then the listing's free space in
 * brackets.
 */
#include "ferrymate/listing/selection_status.h"

#include "ferrymate/listing/byte_size_text.h"

namespace pf {

std::uint64_t selectedSize(const FileListVector& listing, std::span<const std::size_t> rows) {
    std::uint64_t total = 0;
    // Skips rows beyond the listing and records of size zero or less, such as folders, which
    // report 0.
    for (std::size_t row : rows)
        if (row < listing.size() && listing[row].size > 0)
            total += static_cast<std::uint64_t>(listing[row].size);
    return total;
}

std::string selectionStatusText(std::uint64_t selectedBytes, std::uint64_t freeBytes) {
    return FormatByteSize(selectedBytes) + " [空き容量 " + FormatByteSize(freeBytes) + "]";
}

std::string selectionStatusText(const FileListVector& listing, std::span<const std::size_t> rows) {
    return selectionStatusText(selectedSize(listing, rows), listing.FreeSpace());
}

} // namespace pf
