/*
 * Maps colours to palette indices with an open-addressed hash table, appending each new colour to
 * the palette in order of first appearance; indexOf() skips the table when asked for the same
 * colour twice in a row.
 */
#include "tools/imgpak/colour_table.h"

namespace imgpak {

ColourTable::ColourTable() {
    m_indices.fill(-1);
    m_palette.reserve(kMaxPaletteColours);
}

std::optional<std::uint8_t> ColourTable::lookUp(std::uint32_t rgb) {
    // Fibonacci hashing of the 24-bit colour onto the slots.
    std::size_t slot = (rgb * 2654435769u) >> 23;
    while (m_indices[slot] >= 0 && m_colours[slot] != rgb) {
        slot = (slot + 1) % kSlots;
    }
    if (m_indices[slot] < 0) {
        // The 257th colour changes nothing and gets nullopt.
        if (m_palette.size() == kMaxPaletteColours) {
            return std::nullopt;
        }
        m_colours[slot] = rgb;
        m_indices[slot] = static_cast<std::int16_t>(m_palette.size());
        m_palette.push_back(rgb);
    }
    m_lastColour = rgb;
    m_lastIndex = m_indices[slot];
    return static_cast<std::uint8_t>(m_lastIndex);
}

std::vector<PaletteEntry> ColourTable::palette() const {
    std::vector<PaletteEntry> entries;
    entries.reserve(m_palette.size());
    for (const std::uint32_t rgb : m_palette) {
        entries.push_back(PaletteEntry{static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8),
                                       static_cast<std::uint8_t>(rgb >> 16)});
    }
    return entries;
}

} // namespace imgpak
