// Any bytes as a PNG picture: imgpak either refuses them with a message or
// reads a picture within its limits, whose tiles, previewed as PNG and read
// back, are the same tiles (the 3-colour format's preview is transparent,
// so it is only encoded and decoded as a resource).

#include "tools/imgpak/convert_error.h"
#include "tools/imgpak/image_resource.h"
#include "tools/imgpak/png_picture.h"
#include "tools/imgpak/tile_image.h"
#include "tools/imgpak/tile_preview.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace imgpak;
    TileImage tiles;
    try {
        const IndexedImage image = readPng(std::span(data, size), "fuzz.png");
        if (image.width() % kTileSide != 0 || image.height() % kTileSide != 0 ||
            image.widthTiles() > kMaxTilesASide || image.heightTiles() > kMaxTilesASide ||
            image.palette().size() > 256) {
            std::abort();
        }
        tiles = convertTiles(image);
    } catch (const ConvertError&) {
        return 0;
    }
    const auto resource = encodeImageResource(tiles, {'B', 'M'}, 0);
    const TileImage decoded = decodeImageResource(resource, "fuzz.vr");
    if (decoded.rows != tiles.rows || decoded.shades != tiles.shades || decoded.format != tiles.format) {
        std::abort();
    }
    if (tiles.format == TileFormat::ThreeColours) {
        return 0;
    }
    const std::vector<std::uint8_t> preview = encodePng(previewOf(tiles));
    const TileImage again = convertTiles(readPng(preview, "preview.png"));
    if (again.rows != tiles.rows) {
        std::abort();
    }
    return 0;
}
