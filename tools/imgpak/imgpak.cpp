/*
 * Runs the imgpak command: it parses the arguments, answers usage, help and version requests, and
 * otherwise converts one picture. A conversion loads the format file (C header output only),
 * derives the output names, and reads the picture as PNG or BMP. It then converts the picture to
 * tiles, applies any shade override, and builds either the C header text or the resource, wrapping
 * the resource in an entry when -e is given. Warnings are collected in a string and printed only
 * after the output file is written, followed by a one-line report. runImgpak catches a
 * ConvertError, prints it and returns 1.
 */
#include "tools/imgpak/imgpak.h"

#include "entry/entry_name.h"
#include "entry/file_names.h"
#include "entry/time_stamp.h"
#include "tools/imgpak/bmp_image.h"
#include "tools/imgpak/c_header.h"
#include "tools/imgpak/c_symbol.h"
#include "tools/imgpak/command_line.h"
#include "tools/imgpak/convert_error.h"
#include "tools/imgpak/file_io.h"
#include "tools/imgpak/file_naming.h"
#include "tools/imgpak/format_template.h"
#include "tools/imgpak/help_text.h"
#include "tools/imgpak/image_resource.h"
#include "tools/imgpak/png_picture.h"
#include "tools/imgpak/resource_preview.h"
#include "tools/imgpak/tile_image.h"

#include <optional>
#include <vector>

namespace imgpak {

// Printed before the help text, and printed alone, with exit code 1, when the command line asks
// for nothing that can run.
const std::string_view kUsageText = "Velda Image resource converter Version 1.11"
                                    "\r\nusage: imgpak [-p<pal>|-t<type>|-d<id>|-e] <bmp file(.bmp)> [res "
                                    "file(.vr)]\r\n       imgpak -c[format file] <bmp file(.bmp)> [output "
                                    "file(.h)]\r\n";

namespace {

// The format file as found, and where it was found.
struct LoadedFormat {
    FormatTemplate frame;
    // The path the file was actually read from; convert uses it to refuse an output that would
    // overwrite the format file.
    std::string path;
};

// The format file under its own name, else under that name in the folder
// of the imgpak program, else in the kit's data folder relative to it (the
// installed layout); a failure names the file as it was given.
LoadedFormat loadFormat(const std::string& name, const std::string& programPath) {
    // Only the name as given is refused when too long; candidates built below are skipped when
    // over kMaxPathLength instead.
    checkPathLength(name);
    auto bytes = readWholeFile(name);
    std::string path = name;
    const std::string folder = pf::folderOf(programPath);
    // Only a non-empty relative name is looked for elsewhere; an absolute name is either read
    // where given or the search fails.
    if (!name.empty() && name.front() != '/' && !folder.empty()) {
        // Candidates are tried in order. Because the break comes before the assignment, `path`
        // keeps the name that was read successfully.
        for (const std::string& candidate : {folder + name, folder + IMGPAK_DATA_FROM_PROGRAM + name}) {
            if (bytes)
                break;
            path = candidate;
            bytes = path.size() <= kMaxPathLength ? readWholeFile(path) : std::nullopt;
        }
    }
    if (!bytes) {
        // The error names the file as the user gave it, not the last candidate tried.
        throw pf::ToolError(pf::cannotOpen(name));
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return LoadedFormat{FormatTemplate::parse(text, path), path};
}

std::vector<std::uint8_t> resourceOutput(const TileImage& tiles, const Options& options,
                                         const FileNames& names, std::string& warnings) {
    auto resource = encodeImageResource(tiles, options.type, options.id);
    // Plain resource output ends here; only entry output goes on to build a file entry.
    if (options.output != OutputKind::Entry) {
        return resource;
    }
    const pf::EntryName name = pf::entryNameOf(names.entryName);
    // A trimmed name does not stop the conversion; it only queues a warning.
    if (name.trimmed) {
        warnings += pf::trimmedNameWarning(name);
    }
    // Only the time source is caught here; its message is rethrown through throwToolError with CR
    // LF appended.
    try {
        return wrapInEntry(resource, name.field, names.entryName, pf::encodeTimeStamp(pf::entryStampTime()));
    } catch (const pf::TimeSourceError& e) {
        pf::throwToolError("%s\r\n", e.what());
    }
}

// A picture is read as PNG when it starts with the PNG signature, whatever
// its name, and as BMP otherwise.
IndexedImage readPicture(std::span<const std::uint8_t> file, const std::string& path) {
    return hasPngSignature(file) ? readPng(file, path) : readBmp(file, path);
}

std::vector<std::uint8_t> headerOutput(const FormatTemplate& frame, const TileImage& tiles,
                                       const FileNames& names, std::string& warnings) {
    const std::string symbol = cSymbol(names.symbol);
    // cSymbol may change the name to form an identifier. The header then uses the changed name and
    // the user is warned.
    if (symbol != names.symbol) {
        warnings += pf::formatMessage("%s: warning: '%s' is no C identifier; the header names it %s\r\n",
                                      names.output.c_str(), names.symbol.c_str(), symbol.c_str());
    }
    const std::string text = renderCHeader(frame, tiles, symbol);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// What the conversion of the picture at `path` put together, one warning a
// line: the picture is stored as the converter maps it, which may not be
// what the artist drew.
std::string foldWarnings(const LevelFolds& folds, const std::string& path) {
    std::string text;
    // Only more than one grey folded into level 2 is reported; a single grey there gives no
    // warning.
    if (folds.greysInLevel2 > 1) {
        text += pf::formatMessage("%s: warning: %d greys folded into level 2\r\n", path.c_str(),
                                  folds.greysInLevel2);
    }
    if (folds.coloursInLevel0 > 0) {
        text += pf::formatMessage("%s: warning: %d %s level 0 (transparent)\r\n", path.c_str(),
                                  folds.coloursInLevel0,
                                  folds.coloursInLevel0 == 1 ? "colour becomes" : "colours become");
    }
    return text;
}

void convert(const Options& options, const std::string& programPath, std::ostream& out) {
    std::optional<LoadedFormat> format;
    if (options.output == OutputKind::CHeader) {
        // The format file is loaded before the picture is read, so a missing format file fails
        // before any other work is done.
        format = loadFormat(options.formatFile, programPath);
    }
    const FileNames names = deriveFileNames(options.bitmap, options.outputName, options.output);
    checkPathLength(names.output);
    const std::vector<std::uint8_t> file = readInputFile(names.bitmap);
    // IndexedImage::fromBmpRows keeps a view of the bytes it is given, so `file` is kept alive for
    // as long as `image` is used.
    const IndexedImage image = readPicture(file, names.bitmap);
    LevelFolds folds;
    TileImage tiles = convertTiles(image, options.greys, &folds);
    applyShadeOverride(tiles, options.shadeOverride);
    std::string warnings = foldWarnings(folds, names.bitmap);
    const std::vector<std::uint8_t> bytes = format ? headerOutput(format->frame, tiles, names, warnings)
                                                   : resourceOutput(tiles, options, names, warnings);
    // Both overwrite checks run after the output is built but before anything is written, so a
    // refusal leaves every file untouched.
    refuseOverwriting(names.output, names.bitmap, "picture");
    if (format) {
        refuseOverwriting(names.output, format->path, "format file");
    }
    writeWholeFile(names.output, bytes);
    // Warnings reach the user only after a successful write; any earlier failure discards them.
    out << warnings;
    // Reports bytes.size(), so with -e the entry header's bytes are counted too.
    out << pf::formatMessage(
        "imgpak: %s (%d x %d, %s, %lu bytes)\r\n", names.output.c_str(), tiles.widthTiles, tiles.heightTiles,
        std::string(formatName(tiles.format)).c_str(), static_cast<unsigned long>(bytes.size()));
}

} // namespace

int runImgpak(std::span<const std::string> args, const std::string& programPath, std::ostream& out) {
    const CommandLine line = parseCommandLine(args);
    // Usage returns 1, and help and version return 0; only Convert and Preview go on to the try
    // block.
    switch (line.request) {
    case Request::Usage:
        // An unknown option is named before the usage text is printed.
        if (!line.unknownOption.empty()) {
            out << pf::unknownOption(line.unknownOption);
        }
        out << kUsageText;
        return 1;
    case Request::Help:
        out << kUsageText << kHelpText;
        return 0;
    case Request::Version:
        out << kVersionText;
        return 0;
    case Request::Convert:
    case Request::Preview:
        break;
    }
    try {
        // Preview uses only the bitmap and output names from the options.
        if (line.request == Request::Preview) {
            writePreview(line.options.bitmap, line.options.outputName, out);
        } else {
            convert(line.options, programPath, out);
        }
        return 0;
    } catch (const ConvertError& e) {
        out << e.what();
        return 1;
    }
}

} // namespace imgpak
