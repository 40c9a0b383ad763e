/*
 * Hands out the output file names for one -r run, recording each name it gives so that later parts
 * avoid it.
 */
#include "tools/hdrgen/split_names.h"

#include "entry/file_names.h"
#include "entry/same_file.h"

namespace hdrgen {
namespace {

// A type byte as it may stand in a file name: no folder separators, no
// control bytes.
char nameSafe(char c) {
    const auto u = static_cast<unsigned char>(c);
    // For example, a type byte of '/' or 0x01 becomes '_', so a resource type can neither add a
    // folder level nor put a control byte into the name.
    return (u < 0x20 || u == 0x7F || c == '/' || c == '\\') ? '_' : c;
}

} // namespace

SplitNames::SplitNames(std::string entryPath) : m_entryPath(std::move(entryPath)) {
    // The entry's own spelling is reserved first, so no generated name can equal it.
    m_taken.insert(m_entryPath);
}

std::string SplitNames::code() {
    return unique("", ".bin");
}

std::string SplitNames::resource(const pf::ResourceHeader& header) {
    std::string stem = "_";
    stem += nameSafe(header.type[0]);
    stem += nameSafe(header.type[1]);
    // For example, type "MD" with id 0 gives the stem "_MD0", and "song.vx" then yields
    // "song_MD0.vr".
    stem += std::to_string(header.id);
    return unique(stem, ".vr");
}

std::string SplitNames::unknown() {
    return unique("", ".vr");
}

std::string SplitNames::unique(const std::string& stem, std::string_view extension) {
    std::string name = pf::replaceExtension(m_entryPath, stem + std::string(extension));
    // Suffixes start at 2, so the first clash gets "-2". pf::isSameFile also catches another
    // spelling of, or a link to, the entry.
    for (int n = 2; m_taken.contains(name) || pf::isSameFile(name, m_entryPath); ++n) {
        name = pf::replaceExtension(m_entryPath, stem + "-" + std::to_string(n) + std::string(extension));
    }
    m_taken.insert(name);
    return name;
}

} // namespace hdrgen
