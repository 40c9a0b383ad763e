/*
 * Turns a checked IndexedImage into the tile rows of an image resource. convertTiles picks the
 * path by bit depth. A 1-bit picture copies its packed bytes with an inversion that depends on
 * which palette entry is black. An 8-bit picture goes through a ColourSurvey that chooses the
 * format, the shades and a level per colour, and its levels are packed two bits per pixel. Both
 * paths use collectRows, which emits rows tile by tile, each tile's eight lines together.
 * applyShadeOverride may then replace the shade bytes.
 */
#include "tools/imgpak/tile_image.h"

#include "tools/imgpak/colour_survey.h"

namespace imgpak {
namespace {

constexpr int kShadeDigits = 4;
// With this step, digits 0 to 7 give shades 0, 32, ... 224.
constexpr int kShadeStep = 32;

// Calls `row(x, y)` for every tile row in resource order and collects the values.
template <typename RowValue> std::vector<std::uint16_t> collectRows(const IndexedImage& image, RowValue row) {
    std::vector<std::uint16_t> rows;
    // widthTiles x height equals the number of tiles x 8 lines.
    rows.reserve(static_cast<std::size_t>(image.widthTiles()) * static_cast<std::size_t>(image.height()));
    for (int tileY = 0; tileY < image.heightTiles(); ++tileY) {
        for (int tileX = 0; tileX < image.widthTiles(); ++tileX) {
            // For each tile, its eight lines come before the next tile, left to right across each
            // row of tiles.
            for (int line = 0; line < kTileSide; ++line) {
                rows.push_back(row(tileX, tileY * kTileSide + line));
            }
        }
    }
    return rows;
}

TileImage convertMono(const IndexedImage& image) {
    TileImage tiles;
    tiles.format = TileFormat::Mono;
    tiles.shades = {0, 0xFF, 0, 0};
    // With black as colour 0 a clear bit is black: invert, so that a set bit
    // always marks a black pixel.
    const std::uint8_t flip = image.palette().front().isBlack() ? 0xFF : 0x00;
    tiles.rows = collectRows(image, [&](int tileX, int y) -> std::uint16_t {
        // Indexing a 1-bit row by tile column takes one byte: that tile line's eight pixels.
        return static_cast<std::uint8_t>(image.row(y)[static_cast<std::size_t>(tileX)] ^ flip);
    });
    return tiles;
}

TileImage convertLevels(const IndexedImage& image, GreyMapping mapping, LevelFolds* folds) {
    const ColourSurvey survey(image, mapping);
    if (folds) {
        *folds = survey.folds();
    }
    TileImage tiles;
    tiles.format = survey.format();
    tiles.shades = survey.shades();
    // The table is indexed by palette index. Indices past the palette read level 0.
    std::array<std::uint8_t, 256> levels{};
    for (std::size_t i = 0; i < image.palette().size(); ++i) {
        levels[i] = survey.level(image.palette()[i]);
    }
    tiles.rows = collectRows(image, [&](int tileX, int y) -> std::uint16_t {
        const auto pixels = image.row(y).subspan(static_cast<std::size_t>(tileX * kTileSide), kTileSide);
        unsigned word = 0;
        for (const std::uint8_t index : pixels) {
            const unsigned level = levels[index];
            // Each pixel shifts earlier ones left, so the leftmost pixel ends in bit 7 (level bit
            // 0) and bit 15 (level bit 1). For example, a leftmost level 3 followed by seven 0s
            // gives 0x8080, and a leftmost level 2 gives 0x8000.
            word = (word << 1) | (level & 1u) | ((level & 2u) << 7);
        }
        return static_cast<std::uint16_t>(word);
    });
    return tiles;
}

} // namespace

std::string_view formatName(TileFormat format) {
    switch (format) {
    case TileFormat::Mono:
        return "mono";
    case TileFormat::FourGreys:
        return "4colors";
    case TileFormat::ThreeColours:
        return "3colors";
    }
    // Reached only for a value outside the enumerators.
    return "mono";
}

TileImage convertTiles(const IndexedImage& image, GreyMapping mapping, LevelFolds* folds) {
    // Cleared first so that the 1-bit path, which never touches folds, reports zeros.
    if (folds) {
        *folds = LevelFolds{};
    }
    // Neither converter sets the size in tiles, so it is copied here.
    TileImage tiles = image.bitsPerPixel() == 1 ? convertMono(image) : convertLevels(image, mapping, folds);
    tiles.widthTiles = image.widthTiles();
    tiles.heightTiles = image.heightTiles();
    return tiles;
}

void applyShadeOverride(TileImage& image, std::uint32_t value) {
    if (value == 0) {
        return;
    }
    for (int k = 0; k < kShadeDigits; ++k) {
        const unsigned digit = (value >> (4 * k)) & 0xFu;
        // For example, 0x0F31 gives digits 1, 3, 15 and 0, so the shades are {32, 96, 224, 0},
        // since 15 % 8 = 7.
        image.shades[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(digit % 8 * kShadeStep);
    }
}

} // namespace imgpak
