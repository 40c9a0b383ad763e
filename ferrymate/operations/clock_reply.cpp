/*
 * Parses the reply to "date". IndexAfterStarting locates the line after the start marker, pieces
 * splits that line into blank-separated words, and threeNumbers splits a word on one separator and
 * converts each part with number. The first word must be a calendar date and the second a time of
 * day. Otherwise refuse throws ReplyFormatError with the reason and the offending line converted
 * from CP932.
 */
#include "ferrymate/operations/clock_reply.h"

#include "ferrymate/operations/reply_format_error.h"
#include "ferrymate/operations/starting_line.h"
#include "ferrymate/platform/text_codec.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace pf {
namespace {

constexpr std::string_view kFailure = "カートリッジの時刻を読み取れませんでした。";

using Numbers = std::array<std::uint16_t, 3>;

// The pieces of `text` between runs of the `separators`.
std::vector<std::string_view> pieces(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> found;
    // Starts at the first non-separator; an end of npos takes the rest of the text.
    // find_first_not_of from npos returns npos, which ends the loop. With "-", "--2000--08-22"
    // gives "2000", "08" and "22", and no piece is ever empty.
    for (std::size_t start = text.find_first_not_of(separators); start != std::string_view::npos;) {
        const std::size_t end = text.find_first_of(separators, start);
        found.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        start = text.find_first_not_of(separators, end);
    }
    return found;
}

std::optional<std::uint16_t> number(std::string_view digits) {
    unsigned value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Checked after each digit, so a long run of digits stops at the first value past 65535
        // and can never wrap the unsigned accumulator.
        if (value > 0xFFFF)
            return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// Exactly three numbers separated by runs of `separator`.
std::optional<Numbers> threeNumbers(const std::vector<std::string_view>& words, std::size_t index,
                                    char separator) {
    if (index >= words.size())
        return std::nullopt;
    // The single separator is viewed as a one-character string so pieces can use it as its
    // separator set.
    const auto parts = pieces(words[index], std::string_view(&separator, 1));
    if (parts.size() != 3)
        return std::nullopt;
    Numbers numbers{};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto value = number(parts[i]);
        if (!value)
            return std::nullopt;
        numbers[i] = *value;
    }
    return numbers;
}

[[noreturn]] void refuse(std::string_view reason, std::string_view line) {
    // The message joins the failure text, the reason and the line converted from CP932 to UTF-8.
    throw ReplyFormatError(std::string(kFailure) + "(" + std::string(reason) + ": " + cp932ToUtf8(line) +
                           ")");
}

} // namespace

ClockValue ParseClockReply(std::span<const std::string> lines) {
    const std::size_t index = IndexAfterStarting(lines, kFailure);
    // An index at or past the end means no line follows the start marker.
    if (index >= lines.size())
        throw ReplyFormatError(std::string(kFailure) + "(応答に時刻の行がありません)");
    const std::string& line = lines[index];
    const auto words = pieces(line, " \t");
    ClockValue value;
    const auto date = threeNumbers(words, 0, '-');
    if (date)
        value = {.year = (*date)[0], .month = (*date)[1], .day = (*date)[2]};
    // The date is checked before the time is parsed, so a line with both a bad date and a bad time
    // reports the date.
    if (!date || !IsCalendarDate(value))
        refuse("日付が正しくありません", line);
    const auto time = threeNumbers(words, 1, ':');
    if (time) {
        value.hour = (*time)[0];
        value.minute = (*time)[1];
        value.second = (*time)[2];
    }
    if (!time || !IsTimeOfDay(value))
        refuse("時刻が正しくありません", line);
    return value;
}

} // namespace pf
