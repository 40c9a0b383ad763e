/*
 * Turns audpak's arguments into a CommandLine in two passes. The first pass only looks for --help
 * or --version anywhere among the arguments; the second applies each argument that starts with "-"
 * through applyOption and takes the first and second other arguments as source and output. Numeric
 * option values are read by atoiValue with C's atoi rules, so "-d12x" reads as 12 and "-dx" as 0.
 */
#include "tools/audpak/command_line.h"

#include "tools/audpak/converter.h"

#include <climits>
#include <limits>

namespace audpak {

namespace {

// Counts above INT_MAX are clamped to it, so the narrowing to int below cannot overflow.
constexpr long long kMaxSoundEffects = INT_MAX;

bool isBlank(char c) {
    // The same characters as isspace in the C locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// -b<n>: missing, zero, negative or not a number counts as 1.
int soundEffectCount(std::string_view text) {
    // Examples: "-b" and "-b0" give 1, "-b-3" gives 1, "-b5" gives 5.
    const long long n = atoiValue(text);
    if (n <= 0) {
        return 1;
    }
    return static_cast<int>(n > kMaxSoundEffects ? kMaxSoundEffects : n);
}

std::int16_t resourceId(std::string_view text) {
    const long long id = atoiValue(text);
    // Examples: "-d40000" throws, "-d-32768" is kept, "-dx" gives 0.
    if (id < std::numeric_limits<std::int16_t>::min() || id > std::numeric_limits<std::int16_t>::max()) {
        throw ConvertError("resource id out of range '" + std::string(text) + "'\r\n");
    }
    return static_cast<std::int16_t>(id);
}

// -t<type>: two characters; one character is followed by a zero byte;
// none keeps the default.
std::optional<std::array<char, 2>> resourceType(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // Characters after the second are dropped: "-tABC" stores 'A','B'; "-tA" stores 'A' and a zero
    // byte.
    return std::array<char, 2>{text[0], text.size() > 1 ? text[1] : '\0'};
}

// Applies one option; false for an option audpak does not know.
bool applyOption(CommandLine& line, std::string_view option) {
    // "-b" alone has no value, so the value is an empty view.
    const std::string_view value = option.size() > 2 ? option.substr(2) : std::string_view();
    // A lone "-" gives '\0', which falls to the default case and is unknown.
    switch (option.size() > 1 ? option[1] : '\0') {
    case 'b':
        line.kind = SourceKind::SoundEffects;
        line.soundEffects = soundEffectCount(value);
        break;
    case 'i':
        line.kind = SourceKind::Instruments;
        break;
    case 'w':
        line.kind = SourceKind::Wave;
        break;
    case 's':
        line.listing = true;
        break;
    case 'e':
        line.entry = true;
        break;
    case 't':
        line.type = resourceType(value);
        break;
    case 'd':
        line.id = resourceId(value);
        break;
    case '-':
        // --help and --version never reach this case, since the first pass already returned for
        // them.
        if (option != "--gnu-errors") {
            return false;
        }
        line.gnuErrors = true;
        break;
    default:
        return false;
    }
    return true;
}

} // namespace

long long atoiValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Once the value reaches kLimit further digits are read but not added, so value * 10 + 9
    // always stays within long long.
    constexpr long long kLimit = std::numeric_limits<long long>::max() / 10 - 10;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < kLimit) {
            value = value * 10 + (text[i] - '0');
        }
    }
    // The value is never negative here, so negating it cannot overflow.
    return negative ? -value : value;
}

CommandLine parseCommandLine(std::span<const std::string_view> args) {
    CommandLine line;
    // --help and --version win wherever they stand, even after an unknown option.
    for (const std::string_view arg : args) {
        if (arg == "--help") {
            line.request = Request::Help;
            return line;
        }
        if (arg == "--version") {
            line.request = Request::Version;
            return line;
        }
    }
    for (const std::string_view arg : args) {
        if (arg.starts_with('-')) {
            if (!applyOption(line, arg)) {
                // A fresh CommandLine, so options applied before the unknown one are dropped; its
                // request is Usage by default.
                CommandLine usage;
                usage.unknownOption = arg;
                return usage;
            }
        } else if (line.request != Request::Convert) {
            line.source = arg;
            line.request = Request::Convert;
        } else if (!line.output) {
            line.output = std::string(arg);
        }
    }
    return line;
}

} // namespace audpak
