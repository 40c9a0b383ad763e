#include "tools/imgpak/tile_preview.h"

namespace imgpak {
namespace {

constexpr Rgb8 kWhite{255, 255, 255};
constexpr Rgb8 kBlack{0, 0, 0};

// The tile row that holds line `line` of the tile at (tileX, tileY).
std::uint16_t tileRow(const TileImage& image, int tileX, int tileY, int line) {
    const auto tile = static_cast<std::size_t>(tileY) * static_cast<std::size_t>(image.widthTiles) +
                      static_cast<std::size_t>(tileX);
    return image.rows[tile * kTileSide + static_cast<std::size_t>(line)];
}

// Copies the tile rows into picture rows: `pack` turns one tile row into
// the bytes of its 8 pixels.
template <typename Pack>
std::vector<std::uint8_t> pictureRows(const TileImage& image, std::size_t bytesPerTile, Pack pack) {
    std::vector<std::uint8_t> rows;
    rows.reserve(static_cast<std::size_t>(image.widthTiles) * static_cast<std::size_t>(image.heightTiles) *
                 kTileSide * bytesPerTile);
    for (int tileY = 0; tileY < image.heightTiles; ++tileY) {
        for (int line = 0; line < kTileSide; ++line) {
            for (int tileX = 0; tileX < image.widthTiles; ++tileX) {
                pack(tileRow(image, tileX, tileY, line), rows);
            }
        }
    }
    return rows;
}

// Eight 2-bit levels, leftmost in the highest bits, from a tile row whose
// low byte holds bit 0 and high byte bit 1 of each level.
void packLevels(std::uint16_t row, std::vector<std::uint8_t>& out) {
    unsigned packed = 0;
    for (int pixel = 7; pixel >= 0; --pixel) {
        const unsigned level = ((row >> pixel) & 1u) | (((row >> (8 + pixel)) & 1u) << 1);
        packed = (packed << 2) | level;
    }
    out.push_back(static_cast<std::uint8_t>(packed >> 8));
    out.push_back(static_cast<std::uint8_t>(packed));
}

} // namespace

PalettePicture previewOf(const TileImage& image) {
    PalettePicture picture;
    picture.width = image.widthTiles * kTileSide;
    picture.height = image.heightTiles * kTileSide;
    if (image.isMono()) {
        picture.bitDepth = 1;
        picture.palette = {kWhite, kBlack};
        picture.rows = pictureRows(image, 1, [](std::uint16_t row, std::vector<std::uint8_t>& out) {
            out.push_back(static_cast<std::uint8_t>(row));
        });
        return picture;
    }
    picture.bitDepth = 2;
    for (const std::uint8_t darkness : image.shades) {
        const auto grey = static_cast<std::uint8_t>(255 - darkness);
        picture.palette.push_back(Rgb8{grey, grey, grey});
    }
    if (image.format == TileFormat::ThreeColours) {
        picture.alpha = {0};
    }
    picture.rows = pictureRows(image, 2, packLevels);
    return picture;
}

} // namespace imgpak
