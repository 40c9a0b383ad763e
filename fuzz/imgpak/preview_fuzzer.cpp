// Any bytes as the input of imgpak --to-png: refused with a message, or an
// image whose preview is a PNG picture of its size; a monochrome preview
// reads back as the same tiles. (The shades of the other formats are the
// resource's own, so their previews need not convert back to them.)

#include "tools/imgpak/convert_error.h"
#include "tools/imgpak/png_picture.h"
#include "tools/imgpak/resource_preview.h"
#include "tools/imgpak/tile_preview.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace imgpak;
    TileImage image;
    try {
        image = readResourceImage(std::span(data, size), "fuzz.vx");
    } catch (const ConvertError&) {
        return 0;
    }
    const std::size_t rows = static_cast<std::size_t>(image.widthTiles) * image.heightTiles * kTileSide;
    if (image.widthTiles < 1 || image.heightTiles < 1 || image.rows.size() != rows) {
        std::abort();
    }
    const std::vector<std::uint8_t> png = encodePng(previewOf(image));
    if (image.isMono() && convertTiles(readPng(png, "preview.png")).rows != image.rows) {
        std::abort();
    }
    return 0;
}
