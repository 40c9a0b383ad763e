#include "tools/audpak/mml/mml_compiler.h"

#include "tools/audpak/mml/score_compiler.h"
#include "tools/audpak/source_text.h"

namespace audpak {

// Refuses UTF-16 text first, then builds one ScoreCompiler for this source and returns the
// resource length its compile gives.
std::size_t compileMml(const Source& source, ResultBuffer& out, Listing* listing, int soundEffects,
                       SourceWarnings* warnings) {
    refuseUtf16(source.text, "the score");
    return mml::ScoreCompiler(source, out, listing, soundEffects, warnings).compile();
}

} // namespace audpak
