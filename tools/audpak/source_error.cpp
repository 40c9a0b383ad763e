/*
 * Builds source errors whose what() is the place's own text, and keeps the place and the bare
 * message apart so that gnuText can give the other form.
 */
#include "tools/audpak/source_error.h"

namespace audpak {

SourceError::SourceError(SourcePlace place, const std::string& message)
    : ConvertError(place.text(message)), m_place(place), m_message(message) {}

SourceError SourceError::atColumn(int line, int column, const std::string& message) {
    return SourceError(SourcePlace{line, column}, message);
}

SourceError SourceError::inLine(int line, const std::string& message) {
    // Column 0 marks a place that is known only by its line.
    return SourceError(SourcePlace{line, 0}, message);
}

SourceError SourceError::wholeSource(const std::string& message) {
    return SourceError(SourcePlace{}, message);
}

std::string SourceError::gnuText(const std::string& file) const {
    return m_place.gnuText(file, m_message);
}

} // namespace audpak
