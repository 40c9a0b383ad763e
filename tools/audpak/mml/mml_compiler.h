#pragma once
// The MML compiler: music ("MD", soundEffects == 0) and sound-effect sets
// ("SE", soundEffects > 0), with the assembly listing when one is given.

#include "tools/audpak/converter.h"
#include "tools/audpak/source_warnings.h"

namespace audpak {

// Refuses a score that looks like UTF-16. What the score most likely did
// not mean (a "#" after a note letter, a letter that is no command, a loop
// level dropped...) is compiled as the language says and added to
// `warnings` when that is not null.
std::size_t compileMml(const Source& source, ResultBuffer& out, Listing* listing, int soundEffects,
                       SourceWarnings* warnings = nullptr);

} // namespace audpak
