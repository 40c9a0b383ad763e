/*
 * Surveys the palette entries that an 8-bit picture's pixels use, and derives from them the tile
 * format, four shade bytes, the level of each colour and the count of merged colours. The
 * constructor records each used entry once, in index order. Recording switches to three colours at
 * the first colour that is not grey and keeps the distinct such colours. It also marks greys by
 * darkness while tracking the lightest and darkest middle grey. shades(), level() and folds() only
 * read that state.
 */
#include "tools/imgpak/colour_survey.h"

#include <algorithm>

namespace imgpak {
namespace {

// For a grey only red is read: red 0x40 gives darkness 0xBF.
constexpr int kBlack = 255; // darkness of black; white has 0

// The evenly spaced shades of --nearest: four greys, and the three of the
// three-colour format (level 0 being transparent there).
constexpr std::array<std::uint8_t, 4> kNearestFourGreys{0x00, 0x55, 0xAA, 0xFF};
constexpr std::array<std::uint8_t, 4> kNearestThreeColours{0x00, 0x00, 0x80, 0xFF};

int darkness(const PaletteEntry& grey) {
    return kBlack - grey.red;
}

bool isMiddleGrey(int d) {
    return d > 0 && d < kBlack;
}

std::uint32_t rgb(const PaletteEntry& colour) {
    return static_cast<std::uint32_t>(colour.red) << 16 | static_cast<std::uint32_t>(colour.green) << 8 |
           colour.blue;
}

// The level among `first`..3 whose shade lies nearest darkness `d`; of two
// as near, the lighter.
std::uint8_t nearestLevel(const std::array<std::uint8_t, 4>& shades, int first, int d) {
    // The strict "<" keeps the earlier, lighter level on a tie: with three colours, darkness 0x40
    // lies 0x40 from both level 1 (0x00) and level 2 (0x80), and gets level 1.
    int best = first;
    for (int level = first + 1; level < 4; ++level) {
        if (std::abs(shades[static_cast<std::size_t>(level)] - d) <
            std::abs(shades[static_cast<std::size_t>(best)] - d)) {
            best = level;
        }
    }
    return static_cast<std::uint8_t>(best);
}

} // namespace

ColourSurvey::ColourSurvey(const IndexedImage& image, GreyMapping mapping) : m_mapping(mapping) {
    // Each index a pixel uses is marked once, so every used palette entry is recorded once however
    // many pixels share it.
    std::array<bool, 256> seen{};
    for (int y = 0; y < image.height(); ++y) {
        for (const std::uint8_t index : image.row(y)) {
            seen[index] = true;
        }
    }
    for (std::size_t index = 0; index < seen.size(); ++index) {
        if (seen[index]) {
            record(image.palette()[index]);
        }
    }
}

void ColourSurvey::record(const PaletteEntry& colour) {
    if (!colour.isGrey()) {
        m_format = TileFormat::ThreeColours;
        const std::uint32_t value = rgb(colour);
        const auto end = m_colours.begin() + m_colourCount;
        if (std::find(m_colours.begin(), end, value) == end) {
            m_colours[static_cast<std::size_t>(m_colourCount++)] = value;
        }
        return;
    }
    const int d = darkness(colour);
    m_greys[static_cast<std::size_t>(d)] = true;
    if (isMiddleGrey(d)) {
        m_lightest = std::min(m_lightest, d);
        m_darkest = std::max(m_darkest, d);
    }
}

std::array<std::uint8_t, 4> ColourSurvey::shades() const {
    const bool threeColours = m_format == TileFormat::ThreeColours;
    if (m_mapping == GreyMapping::Nearest) {
        return threeColours ? kNearestThreeColours : kNearestFourGreys;
    }
    // Without any middle grey, m_darkest is still -1, and the missing shades fall back to 0 for
    // the darkest and 0xFF for the lightest.
    const bool anyGrey = m_darkest >= 0;
    const auto darkest = static_cast<std::uint8_t>(anyGrey ? m_darkest : 0);
    if (threeColours) {
        return {0, 0, darkest, 0xFF};
    }
    const auto lightest = static_cast<std::uint8_t>(anyGrey ? m_lightest : 0xFF);
    return {0, lightest, darkest, 0xFF};
}

std::uint8_t ColourSurvey::level(const PaletteEntry& colour) const {
    if (!colour.isGrey()) {
        return 0;
    }
    const bool threeColours = m_format == TileFormat::ThreeColours;
    const int d = darkness(colour);
    if (m_mapping == GreyMapping::Nearest) {
        return nearestLevel(shades(), threeColours ? 1 : 0, d);
    }
    if (d == kBlack) {
        return 3;
    }
    if (d == 0) {
        return threeColours ? 1 : 0;
    }
    if (threeColours) {
        return 2;
    }
    // Folded four greys with middle greys 0x40 and 0x90 used: 0x40 is the lightest and gets 1, and
    // every other middle grey gets 2.
    return d == m_lightest ? 1 : 2;
}

LevelFolds ColourSurvey::folds() const {
    LevelFolds folds;
    folds.coloursInLevel0 = m_colourCount;
    if (m_mapping == GreyMapping::Folded) {
        // Counts the middle greys merged into level 2: all of them with three colours, all but the
        // lightest with four greys; Nearest counts none.
        for (int d = 1; d < kBlack; ++d) {
            if (m_greys[static_cast<std::size_t>(d)] &&
                (m_format == TileFormat::ThreeColours || d != m_lightest)) {
                ++folds.greysInLevel2;
            }
        }
    }
    return folds;
}

} // namespace imgpak
