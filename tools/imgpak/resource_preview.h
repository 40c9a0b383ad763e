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

// The image in `file`: a resource that holds an image head (whatever its
// type letters), or the first such resource of an entry. Throws
// ConvertError naming `path` when there is none: a resource of a sound
// kind is named as such ("song.vr is a music resource (type MD), not an
// image"), an entry's message lists its resources, and a damaged resource
// of type "BM" says what is wrong with it.
TileImage readResourceImage(std::span<const std::uint8_t> file, const std::string& path);

// Reads `input`, an image resource (".vr") or an entry (".vx") holding one,
// and writes its preview (see previewOf) to
// `output`, by default the input's path with ".png" appended. Reports
// "imgpak: <png> (<w> x <h>, <format>, <bytes> bytes)" on `out`. Throws
// ConvertError when the input cannot be read or holds no image, or the
// output would be the input or cannot be written; nothing is written then.
void writePreview(const std::string& input, const std::optional<std::string>& output, std::ostream& out);

} // namespace imgpak
