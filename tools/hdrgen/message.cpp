/*
 * Formats printf-style messages into std::string and builds the fixed cannot-open and cannot-write
 * messages.
 */
#include "tools/hdrgen/message.h"

#include <cstdarg>
#include <cstdio>

namespace hdrgen {

std::string formatMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // The first pass only measures; it uses up `args`, so the copy `again` feeds the second pass.
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (length > 0) {
        // One more byte gives room for the terminating NUL that vsnprintf writes; it is cut off
        // afterwards. An empty or failed format yields "".
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
    return text;
}

std::string cannotOpen(const std::string& path) {
    return "cannot open '" + path + "'\n";
}

std::string cannotWrite(const std::string& path) {
    return "cannot write '" + path + "'\r\n";
}

} // namespace hdrgen
