/*
 * Builds the text lines of the shell's replies: the ls -l listing with its header and footer, df,
 * the clock and the greeting. It also parses the clock setting of "date". Fixed-width columns come
 * from snprintf patterns and from padding with spaces, which never shortens a field.
 */
#include "tools/cartsim/reply_format.h"

#include "entry/entry_header.h"
#include "entry/time_stamp.h"

#include <cstdio>

namespace cartsim {

namespace {

template <typename... Args> std::string format(const char* pattern, Args... args) {
    char buffer[128];
    const int length = std::snprintf(buffer, sizeof buffer, pattern, args...);
    // snprintf returns the length it wanted, so a result over 127 bytes is cut to what fits in the
    // buffer.
    return std::string(buffer, static_cast<std::size_t>(std::min<int>(length, sizeof buffer - 1)));
}

std::string padded(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

bool allDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

int numberAt(std::string_view text, std::size_t at, std::size_t length) {
    int value = 0;
    for (char c : text.substr(at, length)) {
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::string modeText(std::uint16_t mode) {
    return pf::modeLettersOf(mode);
}

std::string listingHeader() {
    return padded("Name", 17) + padded("Mode", 9) + "   Size " + padded("Date", 9) + padded("Time", 7) +
           "Description";
}

std::string listingLine(const CartEntry& entry) {
    const pf::EntryRecord record = entry.record();
    const pf::DecodedTime t = pf::decodeTimeStamp(record.date);
    // A name of up to 16 bytes plus one space puts the mode at byte 17; a longer name pushes every
    // later column right. The size is right-aligned in 7 places.
    std::string line = padded(entry.name(), 16) + ' ' + modeText(record.mode) + ' ' +
                       format("%7u %02d-%02d-%02d %02d:%02d", static_cast<unsigned>(entry.bytes().size()),
                              t.year % 100, t.month, t.day, t.hour, t.minute);
    // When the line already reaches kDescriptionColumn, the description follows with no space.
    return padded(std::move(line), kDescriptionColumn) + entry.info();
}

std::string listingFooter(const CartArea& area) {
    return format("%u files, %u blocks used, %u blocks free", static_cast<unsigned>(area.entries().size()),
                  area.usedBlocks(), area.freeBlocks());
}

std::string dfHeader() {
    return "Filesystem      Bytes       Used  Available Use% Mounted on";
}

std::string dfLine(const CartArea& area) {
    const unsigned long total = area.capacityBlocks() * 128UL;
    const unsigned long used = area.usedBlocks() * 128UL;
    // Rounds up: 1 used block of 3072 gives (12800 + 393215) / 393216 = 1, so any use shows at
    // least 1%. Zero capacity shows 100%.
    const unsigned long percent = total == 0 ? 100 : (used * 100 + total - 1) / total;
    return format("%-6s %10lu %10lu %10lu %3lu%% /%s", area.word().c_str(), total, used,
                  area.freeBlocks() * 128UL, percent, area.word().c_str());
}

std::string clockLine(std::time_t when) {
    std::tm t{};
    ::localtime_r(&when, &t);
    // localtime_r uses the process's local time zone, the same one mktime uses in
    // parseClockSetting.
    return format("%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
}

std::optional<std::time_t> parseClockSetting(std::string_view text) {
    // The text must be exactly "yyyymmddhhnn.ss": 15 bytes, with the dot at index 12 and digits
    // everywhere else. numberAt relies on this, since it checks nothing itself.
    if (text.size() != 15 || text[12] != '.' || !allDigits(text.substr(0, 12)) ||
        !allDigits(text.substr(13))) {
        return std::nullopt;
    }
    std::tm t{};
    t.tm_year = numberAt(text, 0, 4) - 1900;
    t.tm_mon = numberAt(text, 4, 2) - 1;
    t.tm_mday = numberAt(text, 6, 2);
    t.tm_hour = numberAt(text, 8, 2);
    t.tm_min = numberAt(text, 10, 2);
    t.tm_sec = numberAt(text, 13, 2);
    // -1 lets mktime decide whether daylight saving applies to the local time asked for.
    t.tm_isdst = -1;
    const std::tm asked = t;
    const std::time_t when = std::mktime(&t);
    // mktime moves an impossible date (31 April, 25 o'clock) to another
    // one; only a date that stays as written is taken.
    if (when == -1 || t.tm_year != asked.tm_year || t.tm_mon != asked.tm_mon || t.tm_mday != asked.tm_mday ||
        t.tm_hour != asked.tm_hour || t.tm_min != asked.tm_min || t.tm_sec != asked.tm_sec) {
        return std::nullopt;
    }
    return when;
}

std::vector<std::string> greetingLines(std::string_view client, const CartArea& rom0, const CartArea& ram0) {
    return {"VeldaOS 1.00 (cartsim " CARTSIM_VERSION ")", "Pocketforge cartridge simulator",
            format("rom0: %u of %u blocks free", rom0.freeBlocks(), rom0.capacityBlocks()),
            format("ram0: %u of %u blocks free", ram0.freeBlocks(), ram0.capacityBlocks()),
            "Hello, " + std::string(client)};
}

} // namespace cartsim
