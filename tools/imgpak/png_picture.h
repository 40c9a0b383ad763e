#pragma once
// Reading a PNG picture held whole in memory (through libpng), as a BMP of
// the same pixels would be read: a 1-bit picture (palette or greyscale) as a
// 1-bit picture with its two colours, any other as an 8-bit picture whose
// palette holds the colours it uses. Pixel values are taken as stored: no
// gamma or colour-profile correction is applied.

#include "tools/imgpak/indexed_image.h"

#include <cstdint>
#include <span>
#include <string>

namespace imgpak {

// True when `file` begins with the eight-byte PNG signature.
bool hasPngSignature(std::span<const std::uint8_t> file);

// Checks and decodes `file`, or throws ConvertError with the message for
// the first check that fails: width and height multiples of 8 (the BMP
// message), 8 to 2040 pixels a side, a picture libpng can decode (its
// reason quoted), no pixel that is not fully opaque (the first one from the
// top left is named), at most 256 colours (the count is named), every
// palette index inside the palette. 16-bit samples are scaled to 8 bits.
// `path` names the file in messages.
IndexedImage readPng(std::span<const std::uint8_t> file, const std::string& path);

} // namespace imgpak
