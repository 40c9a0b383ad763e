/*
 * Implements the score cursor on top of peek, which yields 0 past the text; because advance never
 * steps over a 0, take, skipBlanks, skipComment and readNumber all stop at an embedded zero byte
 * or the text's end. Numbers are unsigned decimal digits only: readArgument takes an optional sign
 * first and signedValue applies it later.
 */
#include "tools/audpak/mml/mml_reader.h"

namespace audpak::mml {

std::int32_t Argument::signedValue() const {
    if (sign == ArgumentSign::Minus) {
        // Negating in unsigned arithmetic wraps instead of overflowing: "-5" gives 0u - 5, read
        // back as -5.
        return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(number));
    }
    return number;
}

unsigned char MmlReader::peek() const {
    return m_offset < m_text.size() ? static_cast<unsigned char>(m_text[m_offset]) : 0;
}

unsigned char MmlReader::peekNext() const {
    if (atEnd() || m_offset + 1 >= m_text.size()) {
        return 0;
    }
    return static_cast<unsigned char>(m_text[m_offset + 1]);
}

void MmlReader::advance() {
    if (!atEnd()) {
        ++m_offset;
    }
}

unsigned char MmlReader::take() {
    const unsigned char c = peek();
    advance();
    return c;
}

void MmlReader::skipBlanks() {
    // 0x1A is below 0x20 and must be excluded here, or it would be skipped instead of ending the
    // text.
    while (!atEnd() && peek() <= 0x20 && peek() != kEndOfTextByte) {
        ++m_offset;
    }
}

void MmlReader::skipComment() {
    while (!atEnd()) {
        if (take() == '\n') {
            return;
        }
    }
}

static bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

bool MmlReader::readNumber(std::int32_t& value) {
    if (!isDigit(peek())) {
        return false;
    }
    std::uint32_t number = 0;
    while (isDigit(peek())) {
        // The sum wraps modulo 2^32 on long digit runs and is then read as a signed int.
        number = number * 10u + static_cast<std::uint32_t>(take() - '0');
    }
    value = static_cast<std::int32_t>(number);
    return true;
}

Argument MmlReader::readArgument() {
    Argument argument;
    if (peek() == '+') {
        argument.sign = ArgumentSign::Plus;
        advance();
    } else if (peek() == '-') {
        argument.sign = ArgumentSign::Minus;
        advance();
    }
    argument.hasDigits = readNumber(argument.number);
    return argument;
}

} // namespace audpak::mml
