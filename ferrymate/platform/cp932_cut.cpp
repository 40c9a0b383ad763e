/*
 * Walks CP932 text character by character to cut it by bytes.
 */
#include "ferrymate/platform/cp932_cut.h"

namespace pf {

bool isCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::string_view cutCp932(std::string_view bytes, std::size_t limit) {
    std::size_t end = 0;
    while (end < bytes.size()) {
        // With a limit of 16 and a lead byte at index 15 followed by its trail byte, width 2
        // overshoots the limit, so the cut returns 15 bytes.
        const std::size_t width =
            isCp932LeadByte(static_cast<unsigned char>(bytes[end])) && end + 1 < bytes.size() ? 2 : 1;
        if (end + width > limit)
            break;
        end += width;
    }
    return bytes.substr(0, end);
}

} // namespace pf
