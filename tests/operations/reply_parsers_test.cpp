// The readers of the "date" reply and of the greeting's information text:
// what they take from a reply and which replies they refuse, with what.

#include "ferrymate/operations/clock_reply.h"
#include "ferrymate/operations/greeting_reply.h"
#include "ferrymate/operations/reply_format_error.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pf {
namespace {

using Strings = std::vector<std::string>;

// Which check a case expects to fail. No means the line must parse and its fields must equal the
// case's expected value.
enum class Refused { No, Date, Time };

// One clock line, placed after "125 STARTING" in the reply. The expected value is read only for
// rows that are not refused, so refused rows leave it value-initialized.
struct ClockCase {
    const char* line;
    Refused refused;
    ClockValue expected = {};
};

// Date gives the date text and any other value gives the time text. It is called only for refused
// rows, so No never reaches it.
std::string reason(Refused refused) {
    return refused == Refused::Date ? "日付が正しくありません" : "時刻が正しくありません";
}

// The accepted rows show that runs of '-', ' ', '\t' and ':' act as one separator, leading zeros
// drop out, and a trailing word after the seconds is ignored. The refused rows show the year range
// 1..9999, the leap rule (2000 yes, 1900 no), and that a number over 16 bits is refused rather
// than wrapped: 67536 - 65536 = 2000 would otherwise pass.
TEST(ClockReply, ReadsTheLineAfterStartingDateFirst) {
    const ClockCase cases[] = {
        {"2000-08-22 15:30:45", Refused::No, {2000, 8, 22, 15, 30, 45}},
        {"2000-8-2 7:05:09", Refused::No, {2000, 8, 2, 7, 5, 9}},
        {"2000--08---22   15::30:::45", Refused::No, {2000, 8, 22, 15, 30, 45}},
        {" \t-2000-08-22-\t:15:30:45: JST", Refused::No, {2000, 8, 22, 15, 30, 45}},
        {"0002000-008-022 015:030:045", Refused::No, {2000, 8, 22, 15, 30, 45}},
        {"2000-02-29 00:00:00", Refused::No, {2000, 2, 29, 0, 0, 0}},
        {"9999-12-31 23:59:59", Refused::No, {9999, 12, 31, 23, 59, 59}},
        {"0001-01-01 00:00:00", Refused::No, {1, 1, 1, 0, 0, 0}},
        // calendar checks
        {"2000-13-02 07:05:09", Refused::Date},
        {"2000-00-10 07:05:09", Refused::Date},
        {"2000-04-31 07:05:09", Refused::Date},
        {"1900-02-29 07:05:09", Refused::Date},
        {"2001-02-29 07:05:09", Refused::Date},
        {"0-01-01 07:05:09", Refused::Date},
        {"10000-01-01 07:05:09", Refused::Date},
        // time checks
        {"2000-08-22 24:00:00", Refused::Time},
        {"2000-08-22 23:60:00", Refused::Time},
        {"2000-08-22 23:59:60", Refused::Time},
        // both wrong: the date is checked first
        {"2000-13-01 25:00:00", Refused::Date},
        // numbers: 16 bits unsigned, no wrapping, digits only
        {"67536-08-22 15:30:45", Refused::Date}, // would wrap to 2000
        {"2000-264-22 15:30:45", Refused::Date}, // 8 in a byte
        {"2000-08-278 15:30:45", Refused::Date}, // 22 in a byte
        {"4000-08-21252 15:30:4", Refused::Date}, // 4 in a byte
        {"2000-08-22 65536:30:45", Refused::Time},
        {"2000-0x8-22 15:30:45", Refused::Date},
        {"+2000-08-22 15:30:45", Refused::Date},
        {"2000-08-22 15:30:+45", Refused::Time},
        // too few or too many numbers, a missing word
        {"2000-08 15:30:45", Refused::Date},
        {"2000-08-22-01 15:30:45", Refused::Date},
        {"", Refused::Date},
        {"2000-08-22", Refused::Time},
        {"2000-08-22 15:30", Refused::Time},
        {"2000-08-22 15:30:45:10", Refused::Time},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The reply has the shape the cartridge sends: the echoed command, the 125 line, the clock
        // line, then the closing 200 line.
        const Strings reply{"date", "125 STARTING", c.line, "200 OK"};
        if (c.refused == Refused::No) {
            EXPECT_EQ(ParseClockReply(reply), c.expected);
            continue;
        }
        // A refused row must throw ReplyFormatError. A normal return is recorded as a failure, and
        // any other exception type escapes and fails the test.
        try {
            ParseClockReply(reply);
            ADD_FAILURE() << "taken";
        } catch (const ReplyFormatError& error) {
            // The message is a fixed prefix, then in parentheses the reason and the clock line
            // exactly as received.
            EXPECT_EQ(error.Message(), "カートリッジの時刻を読み取れませんでした。(" + reason(c.refused) +
                                           ": " + c.line + ")");
        }
    }
}

// Structure errors: the marker is matched case-sensitively, so "125 starting" counts as missing.
// An empty reply reports the missing marker, not the missing line. A marker with nothing after it
// reports the missing clock line.
TEST(ClockReply, NeedsStartingAndALineAfterIt) {
    const std::string failure = "カートリッジの時刻を読み取れませんでした。";
    const struct {
        Strings reply;
        std::string message;
    } cases[] = {
        {{"2000-08-22 15:30:45", "200 OK"}, failure + "(応答に \"125 STARTING\" がありません)"},
        {{"125 starting", "2000-08-22 15:30:45", "200 OK"},
         failure + "(応答に \"125 STARTING\" がありません)"},
        {{"125 STARTING"}, failure + "(応答に時刻の行がありません)"},
        {{}, failure + "(応答に \"125 STARTING\" がありません)"},
    };
    for (const auto& c : cases) {
        try {
            ParseClockReply(c.reply);
            ADD_FAILURE() << "taken: " << c.reply.size() << " lines";
        } catch (const ReplyFormatError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    // The first "125 STARTING" counts.
    EXPECT_EQ(ParseClockReply(Strings{"125 STARTING", "2000-01-02 03:04:05", "125 STARTING",
                                      "2011-11-11 11:11:11", "200 OK"}),
              (ClockValue{2000, 1, 2, 3, 4, 5}));
}

// The reader returns the lines after the first marker, minus the reply's final two lines, with
// their bytes unchanged. A later marker is kept as text. When fewer than two lines follow the
// marker, the result is empty rather than an error.
TEST(GreetingReply, TakesTheLinesBetweenStartingAndTheLastTwo) {
    const struct {
        Strings reply;
        Strings expected;
    } cases[] = {
        {{"125 STARTING", "VeldaOS 1.00", "\x83\x4A\x81\x5B\x83\x67", "ram0 free", "--", "200 OK"},
         {"VeldaOS 1.00", "\x83\x4A\x81\x5B\x83\x67", "ram0 free"}},
        {{"HELO echo", "125 STARTING", "one", "--", "200 OK"}, {"one"}},
        {{"125 STARTING", "one", "125 STARTING", "two", "--", "200 OK"}, {"one", "125 STARTING", "two"}},
        {{"125 STARTING", "--", "200 OK"}, {}},
        {{"125 STARTING", "200 OK"}, {}},
        {{"125 STARTING"}, {}},
    };
    // The rows have no names, so the reply's line count tells which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(CartridgeInformationLines(c.reply), c.expected) << c.reply.size() << " lines";
}

// Without the marker, the information reader throws with its own prefix but the same reason text
// as the clock reader.
TEST(GreetingReply, NeedsStarting) {
    try {
        CartridgeInformationLines(Strings{"VeldaOS 1.00", "--", "200 OK"});
        ADD_FAILURE() << "taken";
    } catch (const ReplyFormatError& error) {
        EXPECT_EQ(error.Message(),
                  "カートリッジ情報を読み取れませんでした。(応答に \"125 STARTING\" がありません)");
    }
}

} // namespace
} // namespace pf
