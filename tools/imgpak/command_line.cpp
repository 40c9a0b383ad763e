/*
 * Turns imgpak's arguments into a request and options. "--help" or "--version" as the first
 * argument ends parsing, and "--to-png" takes files only. Otherwise each leading argument starting
 * with "-" is an option until the first that does not, and one or two file names must follow. A
 * later option of the same letter replaces an earlier one, except that -e never replaces -c.
 */
#include "tools/imgpak/command_line.h"

#include "entry/digit_value.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace imgpak {
namespace {

// Keeps at most two characters and zero-fills the rest: "A" gives {'A', 0}, "ABC" gives {'A',
// 'B'}.
std::array<char, 2> parseType(std::string_view text) {
    std::array<char, 2> type{};
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), type.size()), type.begin());
    return type;
}

// Applies one option; false for a letter imgpak does not know.
bool applyOption(std::string_view arg, Options& options) {
    if (arg == "--nearest") {
        options.greys = GreyMapping::Nearest;
        return true;
    }
    const std::string_view rest = arg.substr(std::min<std::size_t>(arg.size(), 2));
    // Only the second byte names the option, so "-" alone and any "--" option other than --nearest
    // are unknown.
    switch (arg.size() > 1 ? arg[1] : '\0') {
    case 'p':
        options.shadeOverride = parseHex(rest);
        return true;
    case 't':
        options.type = parseType(rest);
        return true;
    case 'd':
        options.id = parseId(rest);
        return true;
    case 'e':
        if (options.output != OutputKind::CHeader) {
            options.output = OutputKind::Entry;
        }
        return true;
    case 'c':
        options.output = OutputKind::CHeader;
        options.formatFile = rest.empty() ? "format" : std::string(rest);
        return true;
    default:
        return false;
    }
}

} // namespace

std::uint32_t parseHex(std::string_view text) {
    // The "0x" is dropped only when a digit follows it; digits shifted past bit 31 are lost, and
    // the first non-digit ends the number: "0x1Fz" gives 31.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
        pf::hexDigitValue(text[2]) >= 0) {
        text.remove_prefix(2);
    }
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = pf::hexDigitValue(c);
        if (digit < 0) {
            break;
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

std::int16_t parseId(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    // Saturated to the range of int, as a number that atoi can return.
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // The limit INT_MAX + 1 lets "-2147483648" reach INT_MIN while the value never overflows;
        // "-40000" then keeps its low 16 bits, 0x63C0, giving 25536.
        value = std::min(value * 10 + (text[at] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    const long long signedValue = negative ? -value : std::min<long long>(value, INT_MAX);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(signedValue & 0xFFFF));
}

CommandLine parseCommandLine(std::span<const std::string> args) {
    CommandLine line;
    if (!args.empty() && (args[0] == "--help" || args[0] == "--version")) {
        line.request = args[0] == "--help" ? Request::Help : Request::Version;
        return line;
    }
    const bool preview = !args.empty() && args[0] == "--to-png";
    std::size_t at = preview ? 1 : 0;
    // An empty argument ends the options, as a file name does.
    for (; !preview && at < args.size() && !args[at].empty() && args[at][0] == '-'; ++at) {
        if (!applyOption(args[at], line.options)) {
            line.unknownOption = args[at];
            return line;
        }
    }
    const std::size_t files = args.size() - at;
    if (files == 0 || files > 2) {
        return line;
    }
    line.options.bitmap = args[at];
    if (files == 2) {
        line.options.outputName = args[at + 1];
    }
    line.request = preview ? Request::Preview : Request::Convert;
    return line;
}

} // namespace imgpak
