#pragma once
// The colours of a true-colour picture gathered into a palette of at most
// 256 entries, each colour getting the index of its first appearance.

#include "tools/imgpak/indexed_image.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace imgpak {

inline constexpr std::size_t kMaxPaletteColours = 256;

// A colour as one number: red in bits 16-23, green 8-15, blue 0-7.
constexpr std::uint32_t packRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

class ColourTable {
  public:
    ColourTable();

    // The palette index of `rgb`, added when it is new; nullopt when it
    // would be colour 257.
    std::optional<std::uint8_t> indexOf(std::uint32_t rgb) {
        if (rgb == m_lastColour && m_lastIndex >= 0) {
            return static_cast<std::uint8_t>(m_lastIndex);
        }
        return lookUp(rgb);
    }

    std::vector<PaletteEntry> palette() const;
    // The colours in palette order.
    const std::vector<std::uint32_t>& colours() const { return m_palette; }

  private:
    std::optional<std::uint8_t> lookUp(std::uint32_t rgb);

    // Open addressing over twice the palette's size: never more than half full.
    static constexpr std::size_t kSlots = 2 * kMaxPaletteColours;
    std::array<std::uint32_t, kSlots> m_colours{};
    std::array<std::int16_t, kSlots> m_indices{};
    std::vector<std::uint32_t> m_palette;
    std::uint32_t m_lastColour = 0;
    int m_lastIndex = -1;
};

} // namespace imgpak
