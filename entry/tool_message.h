#pragma once
// The messages of the console tools. Every message goes to standard output
// as it stands (line end included); a failure is a ToolError carrying its
// complete text, which the tool prints before ending with exit code 1.

#include <cstdarg>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pf {

class ToolError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// printf-style text with a compiler-checked format, for messages whose
// format is a literal in the program (never text read from a file).
std::string formatMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatMessageList(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));

// Throws ToolError with formatMessage(format, ...).
[[noreturn]] void throwToolError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "cannot open '<path>'\n", for any input or output that cannot be opened.
std::string cannotOpen(const std::string& path);

// "cannot write '<path>'\r\n", for an output that could not be written whole.
std::string cannotWrite(const std::string& path);

// "unknown option '<option>'\r\n", printed before a tool's usage text when
// an option it does not know asked for it.
std::string unknownOption(std::string_view option);

} // namespace pf
