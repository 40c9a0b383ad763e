/*
 * Implements the date command. An optional --set value, read as "now" or as yyyymmddhhnn.ss, is
 * handed to console dialogs. The cartridge clock is then read, and perhaps set, over the
 * connection. The result is written as JSON or as plain lines.
 */
#include "ferrymate/cli/commands.h"
#include "ferrymate/cli/console_dialogs.h"
#include "ferrymate/cli/json_text.h"
#include "ferrymate/cli/usage_error.h"
#include "ferrymate/operations/clock_operation.h"

#include <cctype>
#include <cstdio>

namespace pf::ferry {
namespace {

std::uint16_t digitsAt(const std::string& text, std::size_t at, std::size_t count) {
    return static_cast<std::uint16_t>(std::stoi(text.substr(at, count)));
}

// "yyyy-mm-dd hh:mm:ss", or with `separator` 'T' ISO 8601's form.
std::string isoText(const ClockValue& value, char separator = ' ') {
    // Six fields of at most five digits, plus the separators and the zero byte, fit in 48 bytes.
    char text[48];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u%c%02u:%02u:%02u", value.year, value.month, value.day,
                  separator, value.hour, value.minute, value.second);
    return text;
}

std::string isoJson(const std::optional<ClockValue>& value) {
    return value ? JsonString(isoText(*value, 'T')) : "null";
}

} // namespace

std::optional<ClockValue> ParseClockSetting(const std::string& text) {
    if (text == "now")
        return LocalClockNow();
    // For example, "202403151030.45" is 15 characters with '.' at index 12, giving 2024, 03, 15,
    // 10, 30 and 45; the digit check makes sure stoi sees only digits.
    if (text.size() != 15 || text[12] != '.')
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != 12 && !std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
    const ClockValue value{digitsAt(text, 0, 4), digitsAt(text, 4, 2),  digitsAt(text, 6, 2),
                           digitsAt(text, 8, 2), digitsAt(text, 10, 2), digitsAt(text, 13, 2)};
    // The shape check alone would let month 13 or hour 25 through; these two checks reject
    // impossible values.
    if (!IsCalendarDate(value) || !IsTimeOfDay(value))
        return std::nullopt;
    return value;
}

void RunClock(CommandContext& context) {
    if (!context.invocation.operands.empty())
        throw UsageError("date: too many arguments");
    ConsoleDialogs dialogs;
    if (const std::string* setting = context.option("--set")) {
        const auto clock = ParseClockSetting(*setting);
        if (!clock)
            throw UsageError("date: --set \"" + *setting + "\" is neither now nor a date yyyymmddhhnn.ss");
        // The parsed value reaches the dialogs before the operation runs.
        dialogs.setClock(clock);
    }
    ClockResult result;
    std::optional<ClockValue> pc;
    if (context.session.connect()) {
        context.host.setSubject("date");
        // The lambda stores the PC time in pc when the operation asks for it, so pc stays empty if
        // the operation never asks or if connecting failed.
        const ClockRequest request{[&] { return *(pc = LocalClockNow()); }};
        result = SetCartridgeClock(request, context.session.connection(), context.host, dialogs);
    }
    const std::string difference = dialogs.shownClock() ? dialogs.shownClock()->difference : std::string();
    if (context.json()) {
        // offsetSeconds is cartridge minus PC: cartridge 10:00:05 against PC 10:00:00 gives 5. It
        // is null unless both times are known.
        const bool both = result.reading && pc;
        WriteJsonResult(context,
                        {{"cartridge", isoJson(result.reading)},
                         {"pc", isoJson(pc)},
                         {"offsetSeconds",
                          both ? std::to_string(ClockSeconds(*result.reading) - ClockSeconds(*pc)) : "null"},
                         {"set", isoJson(result.set)},
                         // As ferry 1.0 gave them, for the scripts written for it.
                         {"clock", result.reading ? JsonString(isoText(*result.reading)) : "null"},
                         {"difference", JsonString(difference)}});
        // JSON output replaces the text lines below.
        return;
    }
    if (result.reading)
        WriteOutput(isoText(*result.reading) + "  " + difference + "\n");
    if (result.set)
        WriteSuccessLine(context, "set to " + isoText(*result.set));
}

} // namespace pf::ferry
