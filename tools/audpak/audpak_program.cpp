/*
 * Drives one audpak run: it parses the arguments, answers help, version and usage requests
 * directly, and otherwise converts. A conversion derives the file names, reads the source whole,
 * refuses an output or listing that is the source itself, opens the listing under -s, and runs the
 * converter for the source kind into a fresh result buffer. It then writes the resource header
 * over bytes 0-7, writes the output file (after an entry header under -e) and saves the listing.
 * Each ConvertError and TimeSourceError is printed to `out` and gives exit code 1.
 */
#include "tools/audpak/audpak_program.h"

#include "tools/audpak/command_line.h"
#include "tools/audpak/converter.h"
#include "tools/audpak/file_naming.h"
#include "tools/audpak/help_text.h"
#include "tools/audpak/instrument_compiler.h"
#include "tools/audpak/listing_file.h"
#include "tools/audpak/mml/mml_compiler.h"
#include "tools/audpak/source_error.h"
#include "tools/audpak/source_warnings.h"
#include "tools/audpak/wave_converter.h"

#include "entry/entry_header.h"
#include "entry/entry_name.h"
#include "entry/replacement_file.h"
#include "entry/resource_header.h"
#include "entry/same_file.h"
#include "entry/time_stamp.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace audpak {

namespace {

// The whole file; std::string keeps a zero byte after the data, so the
// compilers see a zero-terminated text.
std::string readSource(const std::string& path) {
    // The unique_ptr closes the file on every path, the throws below included.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        throw ConvertError(pf::cannotOpen(path));
    }
    std::string bytes;
    char chunk[65536];
    std::size_t got = 0;
    // fread returns 0 both at end of file and on an error, so ferror below tells the two apart.
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        bytes.append(chunk, got);
    }
    // A read error reports the same text as a failed open.
    if (std::ferror(file.get())) {
        throw ConvertError(pf::cannotOpen(path));
    }
    return bytes;
}

// The output and the listing must not replace the source they came from,
// under any name (the same device and inode).
void refuseToOverwrite(const std::string& source, const std::string& path) {
    if (pf::isSameFile(source, path)) {
        throw ConvertError("'" + path + "' would overwrite the source\r\n");
    }
}

std::size_t runConverter(const CommandLine& line, const Source& source, ResultBuffer& out, Listing* listing,
                         SourceWarnings& warnings) {
    switch (line.kind) {
    case SourceKind::Music:
        // Music passes 0; -b passes its count, which parseCommandLine keeps at 1 or more.
        return compileMml(source, out, listing, 0, &warnings);
    case SourceKind::SoundEffects:
        return compileMml(source, out, listing, line.soundEffects, &warnings);
    case SourceKind::Instruments:
        return compileInstruments(source, out, listing, 0, &warnings);
    // Wave leaves the switch and is converted below it; a kind value outside the enumerators also
    // ends up in convertWave.
    case SourceKind::Wave:
        break;
    }
    return convertWave(source, out, listing, 0, &warnings);
}

// Runs the converter and prints its warnings, also when it fails after
// them; with --gnu-errors warnings and a failure at a place in the source
// read "FILE:LINE:COLUMN: ...".
std::size_t runConverterReporting(const CommandLine& line, const FileNames& names, const Source& source,
                                  ResultBuffer& out, Listing* listing, std::ostream& report) {
    SourceWarnings warnings;
    const auto printWarnings = [&] {
        // Without --gnu-errors the warnings get an empty file name and keep their plain form.
        report << warnings.text(line.gnuErrors ? names.source : std::string());
    };
    try {
        const std::size_t length = runConverter(line, source, out, listing, warnings);
        printWarnings();
        return length;
    } catch (const SourceError& error) {
        printWarnings();
        if (line.gnuErrors) {
            throw ConvertError(error.gnuText(names.source));
        }
        throw;
    } catch (const ConvertError&) {
        printWarnings();
        throw;
    }
}

void writeResourceHeader(const CommandLine& line, ResultBuffer& out, std::size_t length) {
    // Without -t the type comes from the kind's default; the length given is the whole resource,
    // header included.
    const auto header = pf::makeResourceHeader(line.type.value_or(defaultType(line.kind)), length, line.id);
    // The span covers only the first kResourceHeaderSize bytes, the part the converters leave
    // free.
    pf::writeResourceHeader(std::span<std::uint8_t>(out.data(), pf::kResourceHeaderSize), header);
}

std::string entryHeaderBytes(const pf::EntryName& name, const std::string& info, std::size_t length) {
    // The record's data size is the resource length, which require() has already limited to 65534,
    // so the 32-bit cast keeps it whole.
    const auto record =
        pf::makeEntryRecord(name.field, info, pf::kDefaultEntryMode, 0, static_cast<std::uint32_t>(length), 0,
                            pf::encodeTimeStamp(pf::entryStampTime()));
    const auto header = pf::encodeEntryHeader(record);
    return std::string(header.begin(), header.end());
}

// Writes the output file; returns the number of bytes written.
std::size_t writeOutput(const CommandLine& line, const FileNames& names, const ResultBuffer& out,
                        std::size_t length, const pf::EntryName& entryName) {
    std::string bytes;
    // Under -e the entry header comes first, with the entry name text as its info field.
    if (line.entry) {
        bytes = entryHeaderBytes(entryName, names.entryName, length);
    }
    bytes.append(reinterpret_cast<const char*>(out.data()), length);
    pf::ReplacementFile file(names.output);
    if (!file.open()) {
        throw ConvertError(pf::cannotOpen(names.output));
    }
    // A failed write or commit throws, so the report line in convert() is never printed for a file
    // that was not completed.
    if (!file.write(bytes) || !file.commit()) {
        throw ConvertError(pf::cannotWrite(names.output));
    }
    // Under -e this count includes the entry header, which is why the report can be larger than
    // the resource.
    return bytes.size();
}

int convert(const CommandLine& line, std::ostream& out) {
    const FileNames names = deriveFileNames(line);
    const std::string text = readSource(names.source);
    // Both checks run before the listing is opened or anything is written; the listing name is
    // checked even without -s.
    refuseToOverwrite(names.source, names.output);
    refuseToOverwrite(names.source, names.listing);

    std::optional<ListingFile> listing;
    if (line.listing) {
        listing.emplace(names.listing);
        if (!listing->open()) {
            throw ConvertError(pf::cannotOpen(names.listing));
        }
    }
    // On the heap, as the buffer holds its 65534 bytes inline.
    auto result = std::make_unique<ResultBuffer>();
    const std::size_t length =
        runConverterReporting(line, names, Source{text}, *result, listing ? &*listing : nullptr, out);
    // The converter's length is checked against the capacity before the header and the output use
    // it.
    ResultBuffer::require(length);
    writeResourceHeader(line, *result, length);
    const pf::EntryName entryName = pf::entryNameOf(names.entryName);
    const std::size_t written = writeOutput(line, names, *result, length, entryName);
    // The listing is saved only after the output file was written successfully.
    if (listing) {
        listing->save();
    }
    if (line.entry && entryName.trimmed) {
        out << pf::trimmedNameWarning(entryName);
    }
    out << "audpak: " << names.output << " (" << written << " bytes)\r\n";
    return 0;
}

} // namespace

int runAudpak(std::span<const std::string_view> args, std::ostream& out) {
    try {
        const CommandLine line = parseCommandLine(args);
        switch (line.request) {
        case Request::Help:
            out << kUsageText << kHelpDetails;
            return 0;
        case Request::Version:
            out << kVersionLine;
            return 0;
        case Request::Usage:
            // Empty when Usage comes from a missing source rather than from an unknown option.
            if (!line.unknownOption.empty()) {
                out << pf::unknownOption(line.unknownOption);
            }
            out << kUsageText;
            return 1;
        case Request::Convert:
            break;
        }
        return convert(line, out);
    } catch (const ConvertError& error) {
        // what() already ends with its line end; a TimeSourceError's text gets "\r\n" added.
        out << error.what();
    } catch (const pf::TimeSourceError& error) {
        out << error.what() << "\r\n";
    }
    return 1;
}

} // namespace audpak
