/*
 * Maps each of the five default resource types to the kind name shown to users, by a linear search
 * of a fixed table.
 */
#include "entry/resource_kinds.h"

#include <utility>

namespace pf {

std::string_view resourceKindName(ResourceType type) {
    constexpr std::pair<ResourceType, std::string_view> kKinds[] = {
        {kMusicType, "music"},
        {kSoundEffectsType, "sound effects"},
        {kInstrumentSetType, "instrument set"},
        {kWaveSampleType, "wave sample"},
        {kImageType, "image"},
    };
    for (const auto& [known, name] : kKinds) {
        if (known == type) {
            return name;
        }
    }
    // Any other two-character type, such as {'X', 'Y'}, falls through to an empty view.
    return {};
}

} // namespace pf
