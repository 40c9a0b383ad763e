/*
 * Derives the bitmap, output, entry and symbol names from the file arguments: "art/logo" with -c
 * gives "art/logo.bmp", "art/logo.h", "logo.bmp" and "logo".
 */
#include "tools/imgpak/file_naming.h"

#include "entry/file_names.h"
#include "tools/imgpak/convert_error.h"

namespace imgpak {
namespace {

std::string_view outputExtension(OutputKind kind) {
    switch (kind) {
    case OutputKind::CHeader:
        return ".h";
    case OutputKind::Entry:
        return ".vx";
    case OutputKind::Resource:
        break;
    }
    // Resource leaves the switch, so every kind returns an extension.
    return ".vr";
}

} // namespace

FileNames deriveFileNames(const std::string& bitmapArgument, const std::optional<std::string>& outputArgument,
                          OutputKind kind) {
    FileNames names;
    names.bitmap = pf::withDefaultExtension(bitmapArgument, ".bmp");
    const std::string output = outputArgument.value_or(pf::cutAtLastDot(bitmapArgument));
    names.output = pf::withDefaultExtension(output, outputExtension(kind));
    names.entryName = pf::lastPathComponent(names.bitmap);
    names.symbol = pf::cutAtLastDot(names.entryName);
    return names;
}

void checkPathLength(const std::string& path) {
    // The limit counts bytes, so a UTF-8 path of fewer than 255 characters can still exceed it.
    if (path.size() > kMaxPathLength) {
        pf::throwToolError("%s: the path is longer than 255 characters\r\n", path.c_str());
    }
}

} // namespace imgpak
