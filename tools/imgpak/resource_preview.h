#pragma once
// imgpak --to-png: the picture an image resource shows on the cartridge,
// written as a PNG file.

#include "tools/imgpak/tile_image.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>

namespace imgpak {

// The image in `file`: an image resource, or the first resource of type
// "BM" of an entry. Throws ConvertError naming `path` when there is none or
// it is damaged.
TileImage readResourceImage(std::span<const std::uint8_t> file, const std::string& path);

// Reads `input`, an image resource (".vr") or an entry (".vx") whose first
// resource of type "BM" is one, and writes its preview (see previewOf) to
// `output`, by default the input's path with ".png" appended. Reports
// "imgpak: <png> (<w> x <h>, <format>, <bytes> bytes)" on `out`. Throws
// ConvertError when the input cannot be read or holds no image, or the
// output would be the input or cannot be written; nothing is written then.
void writePreview(const std::string& input, const std::optional<std::string>& output, std::ostream& out);

} // namespace imgpak
