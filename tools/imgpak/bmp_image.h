#pragma once
// Reading a Windows bitmap (".bmp") held whole in memory: the checks that
// decide whether imgpak can convert it. The picture it gives refers to the
// file's bytes: a bottom-up, uncompressed 1- or 8-bit picture whose pixel
// rows lie wholly inside the file.

#include "tools/imgpak/indexed_image.h"

#include <cstdint>
#include <span>
#include <string>

namespace imgpak {

// Checks `file` in this order and returns the picture, or throws
// ConvertError with the message for the first check that fails:
// the magic "BM"; a complete 40-byte info header (other header sizes are
// rejected with advice on how to save the picture); width and height
// multiples of 8; 1 or 8 bits per pixel; no compression; bottom-up rows;
// at most 255 tiles and at least one tile a side; a pixel-data offset
// inside the file and all rows before its end. The palette holds the
// entries the header declares (all 2 or 256 when it says 0), cut to those
// that lie wholly between the info header and the pixel data.
// `path` names the file in messages.
IndexedImage readBmp(std::span<const std::uint8_t> file, const std::string& path);

} // namespace imgpak
