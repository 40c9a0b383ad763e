// Every fault the simulator can show, against every command of the link and
// both directions of transfer. Each row runs one command on a fresh
// simulator and records what the link raised, what it logged, whether the
// next command (df) still works, and what is on the PC disk afterwards; the
// expected row is derived from the same command's run without the fault.
// The link's clock runs faster than the real one, so its time-outs take a
// fraction of a second.

#include "tests/support/cartsim_rig.h"
#include "tests/support/virtual_link_clock.h"

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/command_set.h"
#include "ferrymate/link/exceptions.h"

#include "tests/support/log_recorder.h"
#include "tests/support/raised_by.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <regex>
#include <typeindex>

namespace cartsim::test {
namespace {

using pf::test::black;
using pf::test::blue;
using pf::test::LogLine;
using pf::test::raisedBy;

// The link's clock runs this much faster than the simulator's, which keeps
// real time; where nothing more ever comes, faster still.
constexpr int kClockFactor = 20;
constexpr int kSilentClockFactor = 100;
const std::vector<std::uint8_t> kOldCopy{'o', 'l', 'd'};

// What is on the PC disk: "game.vx", which every row's folder starts with
// holding an old copy, and "tmp.vx", the entry a put sends.
enum class Disk { OldCopy, Received, Other };

struct Outcome {
    std::type_index raised = typeid(void);
    std::vector<LogLine> log;
    bool usable = true;
    Disk disk = Disk::OldCopy;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    static const char* const disks[] = {"old copy", "received", "other"};
    *out << "{" << (outcome.raised == typeid(void) ? "no exception" : outcome.raised.name()) << ", "
         << (outcome.usable ? "usable" : "not usable") << ", " << disks[static_cast<int>(outcome.disk)]
         << ", log:";
    for (const LogLine& line : outcome.log) {
        *out << " ";
        PrintTo(line, out);
    }
    *out << "}";
}

struct Command {
    const char* label;
    const char* word; // the first word, as the shell sees it
    bool transfer;
    std::function<void(pf::TCommPort&, const TempFolder&)> run;
};

const std::vector<Command>& commands() {
    static const std::vector<Command> all = {
        {"helo", "HELO", false,
         [](pf::TCommPort& p, const TempFolder&) {
             pf::ReplyList l;
             pf::CmdHelo(p, &l);
         }},
        {"stty", "stty", false, [](pf::TCommPort& p, const TempFolder&) { pf::CmdSttyEchoOff(p); }},
        {"ls", "ls", false,
         [](pf::TCommPort& p, const TempFolder&) {
             pf::ReplyList l;
             pf::CmdList(p, "/rom0", &l);
         }},
        {"df", "df", false,
         [](pf::TCommPort& p, const TempFolder&) {
             pf::ReplyList l;
             pf::CmdDf(p, &l);
         }},
        {"defrag", "defrag", false, [](pf::TCommPort& p, const TempFolder&) { pf::CmdDefrag(p, "/rom0"); }},
        {"newfs", "newfs", false, [](pf::TCommPort& p, const TempFolder&) { pf::CmdNewfs(p, "/ram0"); }},
        {"get", "get", true,
         [](pf::TCommPort& p, const TempFolder& f) { pf::CmdGet(p, "/rom0/game", f / "game.vx"); }},
        {"put", "put", true,
         [](pf::TCommPort& p, const TempFolder& f) { pf::CmdPut(p, "/ram0", f / "tmp.vx"); }},
        {"delete", "delete", false,
         [](pf::TCommPort& p, const TempFolder&) { pf::CmdDelete(p, "/rom0/tool"); }},
        {"date", "date", false,
         [](pf::TCommPort& p, const TempFolder&) {
             pf::ReplyList l;
             pf::CmdDate(p, &l);
         }},
        {"set date", "date", false,
         [](pf::TCommPort& p, const TempFolder&) { pf::CmdSetDate(p, "200008221530.45"); }},
        {"rename", "rename", false,
         [](pf::TCommPort& p, const TempFolder&) { pf::CmdRename(p, "/rom0/tool", "renamed"); }},
        {"setinfo", "setinfo", false,
         [](pf::TCommPort& p, const TempFolder&) { pf::CmdSetInfo(p, "/rom0/tool", "words"); }},
    };
    return all;
}

// Short XMODEM waits for the simulator; the link's own limits are unchanged.
SimulatorConfig tableConfig() {
    SimulatorConfig config;
    config.timing.startInterval = 100ms;
    config.timing.startTries = 3;
    config.timing.senderStart = 300ms;
    config.timing.byteTimeout = 100ms;
    config.timing.replyTimeout = 1000ms;
    config.timing.settle = 20ms;
    return config;
}

Disk diskState(const TempFolder& folder, const std::vector<std::uint8_t>& sent) {
    const auto files = std::distance(std::filesystem::directory_iterator(folder.path()),
                                     std::filesystem::directory_iterator());
    const auto game = readBytes(folder / "game.vx");
    if (files != 2 || readBytes(folder / "tmp.vx") != sent)
        return Disk::Other;
    if (game == kOldCopy)
        return Disk::OldCopy;
    return game == padded(makeEntry("game", "a game", 3000)) ? Disk::Received : Disk::Other;
}

// Runs `command` as the first command of a fresh session (the shell still
// echoes), then df.
Outcome runRow(const SimulatorConfig& config, const Command& command, int clockFactor = kClockFactor) {
    TempFolder folder;
    const auto sent = makeEntry("sent", "", 1000);
    writeFile(folder / "game.vx", kOldCopy);
    writeFile(folder / "tmp.vx", sent);
    Rig rig(config, sampleCart());
    pf::TCommPort port({38400, rig.device()});
    pf::test::VirtualLinkClock clock(clockFactor);
    Outcome outcome;
    {
        pf::test::LogRecorder log;
        outcome.raised = raisedBy([&] { command.run(port, folder); });
        outcome.log = log.lines;
    }
    // The cartridge's clock goes on between two runs: its digits are masked.
    for (LogLine& line : outcome.log)
        if (std::regex_match(line.text, std::regex("[0-9][-0-9: ]*")))
            std::replace_if(line.text.begin(), line.text.end(), ::isdigit, '#');
    outcome.usable = raisedBy([&] {
                         pf::ReplyList df;
                         pf::CmdDf(port, &df);
                     }) == typeid(void);
    outcome.disk = diskState(folder, sent);
    return outcome;
}

// --- Expected rows, from the command's run without the fault -----------------------

std::vector<LogLine> withoutFinal(std::vector<LogLine> log) {
    log.pop_back();
    return log;
}

// The log of a transfer that failed and whose reply ended in 426.
std::vector<LogLine> abortedLog(const Outcome& clean) {
    auto log = withoutFinal(clean.log);
    log.insert(log.end(), {black("(CANCELED)"), black("(ABORTED)"), blue("426 TRANSFER ABORTED")});
    return log;
}

Outcome failed(std::type_index raised, std::vector<LogLine> log, bool usable, Disk disk = Disk::OldCopy) {
    return {raised, std::move(log), usable, disk};
}

// A fault that only transfers show: other commands run as without it.
using TransferExpectation = std::function<Outcome(const Command&, const Outcome& clean)>;
std::function<Outcome(const Command&, const Outcome&)> inTransfers(TransferExpectation expect) {
    return [expect](const Command& command, const Outcome& clean) {
        return command.transfer ? expect(command, clean) : clean;
    };
}

// The line after the echo is cut where the simulator put a CR, except the
// final line.
Outcome cutAtCr(const Command& command, const Outcome& clean) {
    if (command.transfer)
        return failed(typeid(pf::CommProtocolException),
                      {clean.log[0], clean.log[1], blue("125 ST"), blue("426 TRANSFER ABORTED")}, true);
    Outcome cut = clean;
    for (std::size_t i = 2; i + 1 < cut.log.size(); ++i)
        cut.log[i].text.resize(cut.log[i].text.size() / 2);
    return cut;
}

struct Fault {
    const char* name;
    int clockFactor;
    std::function<void(FaultPlan&, const Command&)> apply;
    std::function<Outcome(const Command&, const Outcome& clean)> expect;
};

const Fault kFaults[] = {
    {"SilentAfterThreeBytes", kSilentClockFactor, [](FaultPlan& f, const Command&) { f.silentAfterByte = 3; },
     [](const Command&, const Outcome& clean) {
         return failed(typeid(pf::CommTimeoutException), {clean.log.front()}, false);
     }},
    {"SilentBeforeTheFinalLine", kClockFactor,
     [](FaultPlan& f, const Command& c) { f.silentBeforeFinal = c.word; },
     // A get's file is complete before the final line is due, and stays. The
     // next command works unless it is silenced too.
     [](const Command& c, const Outcome& clean) {
         return failed(typeid(pf::CommTimeoutException), withoutFinal(clean.log), std::string(c.word) != "df",
                       clean.disk);
     }},
    {"FinalLineTwelveSecondsLate", kClockFactor,
     [](FaultPlan& f, const Command&) { f.pauseBeforeFinal = 625ms; },
     // The late line is discarded while the line settles; df is late too.
     [](const Command&, const Outcome& clean) {
         return failed(typeid(pf::CommTimeoutException), withoutFinal(clean.log), false, clean.disk);
     }},
    {"CanCanBeforeEveryLine", kClockFactor, [](FaultPlan& f, const Command&) { f.canBeforeReply = true; },
     [](const Command&, const Outcome& clean) { return clean; }},
    {"CrInEveryLine", kClockFactor, [](FaultPlan& f, const Command&) { f.crInLine = true; }, cutAtCr},
    {"EchoAfterSttyMinusEcho", kClockFactor, [](FaultPlan& f, const Command&) { f.echoAlways = true; },
     [](const Command&, const Outcome& clean) { return clean; }},
    {"BytesAfterEveryReply", kClockFactor,
     [](FaultPlan& f, const Command&) { f.bytesAfterReply = std::string("\x15\x06\x18 junk\0\r\n", 11); },
     [](const Command&, const Outcome& clean) { return clean; }},
    {"CancelAtBlockTwo", kClockFactor, [](FaultPlan& f, const Command&) { f.xmodem.cancelAt = 2; },
     inTransfers([](const Command&, const Outcome& clean) {
         return failed(typeid(pf::XCANReceived), abortedLog(clean), true);
     })},
    {"SixNaksOfBlockTwo", kClockFactor,
     [](FaultPlan& f, const Command&) {
         f.xmodem.nak = BlockFault{2, 6};
     },
     // Only the cartridge's receive NAKs; the link gives the put up, as the
     // retries it is (the cartridge answered every time: no time-out), and
     // reads the cartridge's reply to its end.
     inTransfers([](const Command& c, const Outcome& clean) {
         return std::string(c.word) == "put" ? failed(typeid(pf::XRetryOver), abortedLog(clean), true)
                                             : clean;
     })},
    {"FourBadCopiesOfBlockOne", kClockFactor,
     [](FaultPlan& f, const Command&) {
         f.xmodem.corrupt = BlockFault{1, 4};
     },
     // Only the cartridge's send corrupts; the link cancels the get, and
     // says why (the CAN that answers it is no user's cancel).
     inTransfers([](const Command& c, const Outcome& clean) {
         return std::string(c.word) == "get" ? failed(typeid(pf::XRetryOver), abortedLog(clean), true)
                                             : clean;
     })},
    {"SilentAtBlockTwo", kClockFactor, [](FaultPlan& f, const Command&) { f.xmodem.silentAt = 2; },
     // The line stays open but the cartridge says nothing: the link's
     // XMODEM wait runs out, and the line is usable again afterwards.
     inTransfers([](const Command&, const Outcome& clean) {
         return failed(typeid(pf::CommXModemTimeout), withoutFinal(clean.log), true);
     })},
    {"LineClosedAtBlockTwo", kClockFactor, [](FaultPlan& f, const Command&) { f.xmodem.closeAt = 2; },
     inTransfers([](const Command&, const Outcome& clean) {
         return failed(typeid(pf::CommXModemTimeout), withoutFinal(clean.log), false);
     })},
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class LinkFaultTable : public ::testing::TestWithParam<Fault> {};

TEST_P(LinkFaultTable, EveryCommandAndTransfer) {
    const Fault& fault = GetParam();
    for (const Command& command : commands()) {
        const Outcome clean = runRow(tableConfig(), command);
        ASSERT_EQ(clean.raised, typeid(void)) << command.label;
        ASSERT_GE(clean.log.size(), 3u) << command.label << ": command, echo and final line";
        ASSERT_EQ(clean.log.back(), blue("200 OK")) << command.label;
        ASSERT_TRUE(clean.usable) << command.label;
        ASSERT_EQ(clean.disk, std::string(command.word) == "get" ? Disk::Received : Disk::OldCopy)
            << command.label;

        SimulatorConfig config = tableConfig();
        fault.apply(config.faults, command);
        EXPECT_EQ(runRow(config, command, fault.clockFactor), fault.expect(command, clean))
            << fault.name << ", " << command.label;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, LinkFaultTable, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

} // namespace
} // namespace cartsim::test
