#include "tools/imgpak/resource_preview.h"

#include "entry/byte_source.h"
#include "entry/entry_header.h"
#include "entry/resource_kinds.h"
#include "entry/resource_walk.h"
#include "tools/imgpak/convert_error.h"
#include "tools/imgpak/file_io.h"
#include "tools/imgpak/file_naming.h"
#include "tools/imgpak/image_resource.h"
#include "tools/imgpak/tile_preview.h"

#include <algorithm>
#include <optional>
#include <string>

namespace imgpak {
namespace {

// The type letters as text, cut at a zero byte.
std::string typeText(const pf::ResourceType& type) {
    std::string text;
    for (const char c : type) {
        if (c == '\0') {
            break;
        }
        text += c;
    }
    return text;
}

// "MD #0 (music)", "XY #3" for a type no converter writes.
std::string describePart(const pf::ResourceHeader& header) {
    std::string text = pf::formatMessage("%s #%d", typeText(header.type).c_str(), header.id);
    const std::string_view kind = pf::resourceKindName(header.type);
    if (!kind.empty()) {
        text += " (" + std::string(kind) + ")";
    }
    return text;
}

// The first resource of the entry in `file` that holds an image head,
// whatever its type letters. When none does, a damaged resource of the
// image type is reported as such; otherwise the message names what the
// entry holds.
TileImage imageInEntry(std::span<const std::uint8_t> file, const std::string& path) {
    const auto record = pf::decodeEntryHeader(file);
    if (!record || !pf::resourceOffsetInside(*record)) {
        pf::throwToolError("%s: the entry's header is incomplete or damaged\r\n", path.c_str());
    }
    const pf::MemorySource source(file);
    std::optional<ConvertError> damagedImage;
    std::string holds;
    for (const pf::WalkedPart& part : pf::walkResources(source, *record)) {
        holds += holds.empty() ? "" : ", ";
        if (!part.header) {
            holds += "data without a resource header";
            continue;
        }
        holds += describePart(*part.header);
        const std::size_t at = pf::kEntryHeaderSize + part.offset;
        const std::size_t length = std::min<std::uint64_t>(part.length, file.size() - at);
        try {
            return decodeImageResource(file.subspan(at, length), path);
        } catch (const ConvertError& error) {
            if (part.header->type == kDefaultImageType && !damagedImage) {
                damagedImage = error;
            }
        }
    }
    if (damagedImage) {
        throw *damagedImage;
    }
    if (holds.empty()) {
        pf::throwToolError("%s: the entry holds no image; it holds no resources\r\n", path.c_str());
    }
    pf::throwToolError("%s: the entry holds no image; its resources: %s\r\n", path.c_str(), holds.c_str());
}

} // namespace

TileImage readResourceImage(std::span<const std::uint8_t> file, const std::string& path) {
    if (pf::hasEntryMagic(file)) {
        return imageInEntry(file, path);
    }
    const auto header = pf::decodeResourceHeader(file);
    if (!header) {
        pf::throwToolError("%s is not an image resource or entry\r\n", path.c_str());
    }
    try {
        return decodeImageResource(file, path);
    } catch (const ConvertError&) {
        // A resource of another kind is named as what it is; one of the image
        // type, or of a type no converter writes, by what is wrong with it.
        const std::string_view kind = pf::resourceKindName(header->type);
        if (kind.empty() || header->type == kDefaultImageType) {
            throw;
        }
        const char* article =
            std::string_view("aeiou").find(kind.front()) != std::string_view::npos ? "an" : "a";
        pf::throwToolError("%s is %s %s resource (type %s), not an image\r\n", path.c_str(), article,
                           std::string(kind).c_str(), typeText(header->type).c_str());
    }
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
