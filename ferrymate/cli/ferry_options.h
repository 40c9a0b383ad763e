#pragma once
// ferry's command line: the options before, between and after the command
// words, and the command with its operands. Only the form is checked here;
// each command checks its own operands and which options it takes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pf::ferry {

struct GlobalOptions {
    std::string port = "COM1"; // "COM1".."COM5" or a device path
    // Every port given (--port, several times, or FERRY_PORT, separated by
    // commas); empty when none was (then COM1). With more than one the
    // command runs once per port.
    std::vector<std::string> ports;
    double waitSeconds = 0;     // --wait: how long to wait for the cartridge to answer
    bool quiet = false;         // --quiet: no progress bar, no success lines
    std::uint32_t baud = 38400; // 38400 or 9600
    double timeoutSeconds = 10; // silence before the cartridge counts as fallen silent
    std::optional<std::string> logFile;
    bool json = false;
    std::string area = "/rom0"; // the area of bare names (--area)
};

struct Invocation {
    GlobalOptions global;
    bool help = false;
    bool version = false;
    std::string command;                        // empty with --help or --version alone
    std::vector<std::string> operands;          // the words after the command
    std::map<std::string, std::string> options; // command options given: "--replace" -> "", "-o" -> DIR
};

// Parses argv[1..]. "--name=value" and "--name value" are the same; "--"
// ends the options. `ferryPort` is FERRY_PORT's value, which stands for
// --port when no --port is given. Raises UsageError for an unknown option,
// a missing or bad value.
Invocation ParseCommandLine(const std::vector<std::string>& args, const char* ferryPort = nullptr);

// `args` without the --port options (and their values), for a run on one
// of several ports.
std::vector<std::string> WithoutPortOptions(const std::vector<std::string>& args);

// "/rom0" for "rom0", "/rom0", "/rom0/" (the same for ram0); nullopt for any
// other text.
std::optional<std::string> AreaPath(std::string_view text);

} // namespace pf::ferry
