/*
 * Turns put's header options into a SendOverrides. --name and --info are converted to Shift-JIS
 * and checked against byte limits, --mode is parsed as a number or mode letters, and --resource
 * and --appid are taken as typed. An option not given stays nullopt, and any bad value raises
 * UsageError.
 */
#include "ferrymate/cli/send_overrides.h"

#include "ferrymate/cli/usage_error.h"
#include "ferrymate/operations/send_info.h"
#include "ferrymate/platform/text_codec.h"

#include <charconv>

namespace pf::ferry {
namespace {

// A letter's position here is its bit: x is bit 0 (1), w is bit 1 (2), and so on up to i at bit 5
// (32).
constexpr std::string_view kModeLetters = "xwrmsi";

std::optional<std::string> shiftJisField(const CommandContext& context, const std::string& option,
                                         std::size_t limit) {
    const std::string* typed = context.option(option);
    if (!typed)
        return std::nullopt;
    auto bytes = utf8ToCp932(*typed);
    if (!bytes)
        throw UsageError("put: " + option + " \"" + *typed + "\" has no Shift-JIS spelling");
    // The limit applies to the converted bytes, so a character that takes two Shift-JIS bytes
    // counts twice.
    if (bytes->size() > limit)
        throw UsageError("put: " + option + " \"" + *typed + "\" is longer than " + std::to_string(limit) +
                         " Shift-JIS bytes");
    return bytes;
}

std::optional<std::string> textField(const CommandContext& context, const std::string& option) {
    const std::string* given = context.option(option);
    return given ? std::optional<std::string>(*given) : std::nullopt;
}

} // namespace

std::optional<int> ParseMode(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text that is wholly a decimal number is the mode itself when it lies in 0..63, so "64" and
    // "-1" give nullopt. Text such as "12a" falls through to the letter reading.
    if (error == std::errc() && end == text.data() + text.size())
        return value >= 0 && value <= 63 ? std::optional<int>(value) : std::nullopt;
    int bits = 0;
    for (const char letter : text) {
        if (letter == '-')
            continue;
        const std::size_t bit = kModeLetters.find(letter);
        if (bit == std::string_view::npos)
            return std::nullopt;
        // For example, "xw-r" sets bits 0, 1 and 2 and gives 7. A repeated letter leaves the
        // result unchanged, and text of only dashes gives 0.
        bits |= 1 << bit;
    }
    return bits;
}

SendOverrides ParseSendOverrides(const CommandContext& context) {
    SendOverrides overrides;
    overrides.name = shiftJisField(context, "--name", kSendNameLimit);
    overrides.info = shiftJisField(context, "--info", kSendInfoLimit);
    if (const std::string* mode = context.option("--mode")) {
        overrides.mode = ParseMode(*mode);
        if (!overrides.mode)
            throw UsageError("put: --mode \"" + *mode + "\" is neither 0..63 nor letters of xwrmsi");
    }
    overrides.resource = textField(context, "--resource");
    overrides.appId = textField(context, "--appid");
    return overrides;
}

} // namespace pf::ferry
