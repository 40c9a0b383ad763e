#pragma once
// The survey of the colours an 8-bit picture uses, which picks its format
// (four greys, or three colours when any pixel is not grey), its shade
// bytes and the level 0-3 of every palette entry.

#include "tools/imgpak/indexed_image.h"
#include "tools/imgpak/tile_image.h"

#include <array>
#include <cstdint>

namespace imgpak {

class ColourSurvey {
  public:
    // Looks at the palette entry of every pixel of an 8-bit picture whose
    // indices all lie inside its palette (readBmp() checks that).
    ColourSurvey(const IndexedImage& image, GreyMapping mapping);

    TileFormat format() const { return m_format; }
    std::array<std::uint8_t, 4> shades() const;
    // The level of a pixel of this colour. Folded: black 3; white 0 (four
    // greys) or 1 (three colours); other greys 1 when they are the lightest
    // and 2 otherwise (four greys) or 2 (three colours). Nearest: each grey
    // the level whose shade is nearest its darkness. Any colour that is not
    // grey is 0.
    std::uint8_t level(const PaletteEntry& colour) const;
    // What the mapping put together: counted over the distinct colours the
    // pixels use.
    LevelFolds folds() const;

  private:
    void record(const PaletteEntry& colour);

    GreyMapping m_mapping = GreyMapping::Folded;
    TileFormat m_format = TileFormat::FourGreys;
    int m_lightest = 256;                       // smallest darkness of the greys between white and black
    int m_darkest = -1;                         // largest
    std::array<bool, 256> m_greys{};            // by darkness, the greys the pixels use
    std::array<std::uint32_t, 256> m_colours{}; // the colours that are not grey, as 0xRRGGBB
    int m_colourCount = 0;
};

} // namespace imgpak
