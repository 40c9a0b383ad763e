/*
 * Builds the header texts as DW and DB lines, each ending in CR LF like the listing's own lines.
 * The tempo is printed with "%3d", so any tempo from -99 to 999 takes the same three characters
 * and the compiler can later rewrite it in place without moving the lines after it.
 */
#include "tools/audpak/mml/listing_text.h"

namespace audpak::mml {

std::string slotLabel(const SlotTable& slots, std::size_t slot) {
    if (slot >= slots.used) {
        return "0     ";
    }
    // The label carries the track number held in the slot, not the slot's index.
    return pf::formatMessage("TRACK%d", slots.tracks[slot]);
}

std::string musicHeaderText(std::int32_t tempo, const SlotTable& slots) {
    return pf::formatMessage("\tDW\t%3d\r\n\tDW\t0\r\n\tDB\t%d,%d,%d,%d\r\n\tDW\t%s,%s,%s,%s\r\n", tempo,
                             slots.tracks[0], slots.tracks[1], slots.tracks[2], slots.tracks[3],
                             slotLabel(slots, 0).c_str(), slotLabel(slots, 1).c_str(),
                             slotLabel(slots, 2).c_str(), slotLabel(slots, 3).c_str());
}

std::string effectHeaderText(std::int32_t tempo, const SlotTable& slots) {
    return pf::formatMessage("\tDW\t%3d\r\n\tDB\t%d,%d\r\n\tDW\t%s,%s\r\n", tempo, slots.tracks[0],
                             slots.tracks[1], slotLabel(slots, 0).c_str(), slotLabel(slots, 1).c_str());
}

} // namespace audpak::mml
