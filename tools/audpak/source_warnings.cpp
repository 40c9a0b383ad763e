/*
 * Collects warnings in the order they are added, and prints them in the form of the error messages
 * with "warning: " before each text.
 */
#include "tools/audpak/source_warnings.h"

namespace audpak {

void SourceWarnings::add(SourcePlace place, std::string message) {
    m_warnings.push_back(SourceWarning{place, std::move(message)});
}

std::string SourceWarnings::text(std::string_view gnuFile) const {
    std::string text;
    for (const SourceWarning& warning : m_warnings) {
        const std::string message = "warning: " + warning.message;
        // An empty file name chooses audpak's own form.
        text += gnuFile.empty() ? warning.place.text(message) : warning.place.gnuText(gnuFile, message);
    }
    return text;
}

} // namespace audpak
