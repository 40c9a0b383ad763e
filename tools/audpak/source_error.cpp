#include "tools/audpak/source_error.h"

namespace audpak {

// The texts are joined, not formatted, as a message may quote source bytes,
// a zero byte included.

SourceError::SourceError(const std::string& text, int line, int column, std::string message)
    : ConvertError(text), m_line(line), m_column(column), m_message(std::move(message)) {}

SourceError SourceError::atColumn(int line, int column, const std::string& message) {
    const std::string text =
        "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message + "\r\n";
    return SourceError(text, line, column, message);
}

SourceError SourceError::inLine(int line, const std::string& message) {
    return SourceError(message + " in line " + std::to_string(line) + "\r\n", line, 0, message);
}

std::string SourceError::gnuText(const std::string& file) const {
    std::string text = file + ":" + std::to_string(m_line) + ":";
    if (m_column != 0) {
        text += std::to_string(m_column) + ":";
    }
    return text + " " + m_message + "\n";
}

} // namespace audpak
