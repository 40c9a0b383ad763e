/*
 * Maps each source kind to its default file extension and its two-character resource type, through
 * one function that serves both lookups.
 */
#include "tools/audpak/source_kind.h"

#include "entry/resource_kinds.h"

namespace audpak {

namespace {

struct KindDefaults {
    std::string_view extension;
    std::array<char, 2> type;
};

KindDefaults defaultsOf(SourceKind kind) {
    switch (kind) {
    case SourceKind::Music:
        return {".mml", pf::kMusicType};
    case SourceKind::SoundEffects:
        return {".mml", pf::kSoundEffectsType};
    case SourceKind::Instruments:
        return {".prg", pf::kInstrumentSetType};
    case SourceKind::Wave:
        break;
    }
    // Wave, and any value the switch does not list, gets the wave defaults.
    return {".wav", pf::kWaveSampleType};
}

} // namespace

std::string_view defaultExtension(SourceKind kind) {
    return defaultsOf(kind).extension;
}

std::array<char, 2> defaultType(SourceKind kind) {
    return defaultsOf(kind).type;
}

} // namespace audpak
