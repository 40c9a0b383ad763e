#pragma once
// The resource types the kit's converters write by default, and what each
// holds, for the tools that name a resource to the user.

#include <array>
#include <string_view>

namespace pf {

using ResourceType = std::array<char, 2>;

inline constexpr ResourceType kMusicType{'M', 'D'};
inline constexpr ResourceType kSoundEffectsType{'S', 'E'};
inline constexpr ResourceType kInstrumentSetType{'S', 'I'};
inline constexpr ResourceType kWaveSampleType{'V', 'O'};
inline constexpr ResourceType kImageType{'B', 'M'};

// "music", "sound effects", "instrument set", "wave sample" or "image";
// empty for a type no converter writes by default.
std::string_view resourceKindName(ResourceType type);

} // namespace pf
