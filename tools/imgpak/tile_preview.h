#pragma once
// What a tiled image looks like on the cartridge, as a palette picture.

#include "tools/imgpak/png_writer.h"
#include "tools/imgpak/tile_image.h"

namespace imgpak {

// A monochrome image: 1 bit a pixel, white (0) and black (1). An image of
// levels: 2 bits a pixel, level k shown in the grey of darkness shade byte
// k (grey 255 - shade); level 0 of the three-colour format is transparent,
// as the cartridge shows it.
PalettePicture previewOf(const TileImage& image);

} // namespace imgpak
