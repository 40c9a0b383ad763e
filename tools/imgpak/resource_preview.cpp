#include "tools/imgpak/resource_preview.h"

#include "entry/byte_source.h"
#include "entry/entry_header.h"
#include "entry/resource_walk.h"
#include "tools/imgpak/convert_error.h"
#include "tools/imgpak/file_io.h"
#include "tools/imgpak/file_naming.h"
#include "tools/imgpak/image_resource.h"
#include "tools/imgpak/tile_preview.h"

#include <algorithm>

namespace imgpak {
namespace {

// The bytes of the first "BM" resource of the entry in `file`.
std::span<const std::uint8_t> imageInEntry(std::span<const std::uint8_t> file, const std::string& path) {
    const auto record = pf::decodeEntryHeader(file);
    if (!record || !pf::resourceOffsetInside(*record)) {
        pf::throwToolError("%s: the entry's header is incomplete or damaged\r\n", path.c_str());
    }
    const pf::MemorySource source(file);
    for (const pf::WalkedPart& part : pf::walkResources(source, *record)) {
        if (part.header && part.header->type == kDefaultImageType) {
            const std::size_t at = pf::kEntryHeaderSize + part.offset;
            const std::size_t length = std::min<std::uint64_t>(part.length, file.size() - at);
            return file.subspan(at, length);
        }
    }
    pf::throwToolError("%s: the entry holds no image resource (type BM)\r\n", path.c_str());
}

} // namespace

TileImage readResourceImage(std::span<const std::uint8_t> file, const std::string& path) {
    if (pf::hasEntryMagic(file)) {
        return decodeImageResource(imageInEntry(file, path), path);
    }
    if (!pf::decodeResourceHeader(file)) {
        pf::throwToolError("%s is not an image resource or entry\r\n", path.c_str());
    }
    return decodeImageResource(file, path);
}

void writePreview(const std::string& input, const std::optional<std::string>& output, std::ostream& out) {
    const std::string pngPath = output.value_or(input + ".png");
    checkPathLength(pngPath);
    const std::vector<std::uint8_t> file = readInputFile(input);
    const TileImage image = readResourceImage(file, input);
    const std::vector<std::uint8_t> png = encodePng(previewOf(image));
    refuseOverwriting(pngPath, input, "resource");
    writeWholeFile(pngPath, png);
    out << pf::formatMessage("imgpak: %s (%d x %d, %s, %lu bytes)\r\n", pngPath.c_str(), image.widthTiles,
                             image.heightTiles, std::string(formatName(image.format)).c_str(),
                             static_cast<unsigned long>(png.size()));
}

} // namespace imgpak
