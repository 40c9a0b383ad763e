/*
 * Builds the tools' message texts: printf-style formatting into a std::string sized by a first
 * counting pass, plus the fixed cannot-open, cannot-write and unknown-option lines.
 */
#include "entry/tool_message.h"

#include <cstdio>

namespace pf {

std::string formatMessageList(const char* format, va_list arguments) {
    va_list counting;
    // vsnprintf consumes the list it is given, so the counting pass uses a copy and the original
    // stays usable for the real write.
    va_copy(counting, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, counting);
    va_end(counting);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    // The size() + 1 leaves room for the terminating zero that vsnprintf writes.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

std::string formatMessage(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = formatMessageList(format, arguments);
    va_end(arguments);
    return text;
}

void throwToolError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = formatMessageList(format, arguments);
    va_end(arguments);
    throw ToolError(text);
}

std::string cannotOpen(const std::string& path) {
    return "cannot open '" + path + "'\n";
}

std::string cannotWrite(const std::string& path) {
    return "cannot write '" + path + "'\r\n";
}

std::string unknownOption(std::string_view option) {
    return "unknown option '" + std::string(option) + "'\r\n";
}

} // namespace pf
