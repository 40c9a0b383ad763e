/*
 * Turns ferry's argument list into an Invocation. Each argument that starts with '-' and is longer
 * than one character is looked up in one option table, and its value comes from "=value" or from
 * the next argument. The option is then kept as a flag, checked and stored in GlobalOptions by
 * applyGlobal, or passed by name to the command's option map. Every other argument is a word: the
 * first word is the command and the rest are its operands. Port, speed, seconds and area values
 * are checked here and raise UsageError when bad. FERRY_PORT is read only when no --port was
 * given, and WithoutPortOptions scans the arguments the same way to remove the --port options.
 */
#include "ferrymate/cli/ferry_options.h"

#include "ferrymate/cli/usage_error.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pf::ferry {
namespace {

// takesValue: the option uses up a value; global: the value goes into GlobalOptions instead of the
// command's map (--help and --version are global but are caught before that).
struct OptionEntry {
    std::string_view name;
    bool takesValue = false;
    bool global = false;
};

// Every option; the command options are kept for the command to check.
constexpr std::array kOptions{
    OptionEntry{"--port", true, true},
    OptionEntry{"--baud", true, true},
    OptionEntry{"--timeout", true, true},
    OptionEntry{"--log", true, true},
    OptionEntry{"--json", false, true},
    OptionEntry{"--area", true, true},
    OptionEntry{"--help", false, true},
    OptionEntry{"--version", false, true},
    OptionEntry{"-o", true, false},
    OptionEntry{"--replace", false, false},
    OptionEntry{"--name", true, false},
    OptionEntry{"--info", true, false},
    OptionEntry{"--mode", true, false},
    OptionEntry{"--resource", true, false},
    OptionEntry{"--appid", true, false},
    OptionEntry{"--set", true, false},
    OptionEntry{"--yes", false, false},
    OptionEntry{"--replace-in-place", false, false},
    OptionEntry{"-O", true, false},
    OptionEntry{"--raw", false, false},
    OptionEntry{"--no-clobber", false, false},
    OptionEntry{"--quiet", false, true},
    OptionEntry{"--wait", true, true},
    OptionEntry{"--delete", false, false},
    OptionEntry{"--dry-run", false, false},
};

// A linear search for the exact name, which must not include "=value"; nullptr for an unknown
// option.
const OptionEntry* findOption(std::string_view name) {
    const auto found = std::find_if(kOptions.begin(), kOptions.end(),
                                    [&](const OptionEntry& option) { return option.name == name; });
    return found == kOptions.end() ? nullptr : &*found;
}

// Each byte goes through unsigned char because std::toupper is undefined for negative char values.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The COM check ignores case, so "com3" comes back as "COM3"; "COM0", "COM6" and "COM10" do not
// match it. Any text containing '/' is kept as given, without uppercasing; anything else is
// refused.
std::string portValue(const std::string& value) {
    const std::string name = upper(value);
    if (name.size() == 4 && name.starts_with("COM") && name[3] >= '1' && name[3] <= '5')
        return name;
    if (value.find('/') != std::string::npos)
        return value;
    throw UsageError("--port: \"" + value + "\" is neither COM1..COM5 nor a device path");
}

// The cartridge speaks 38400 or 9600; the faster rates serve adapters and
// simulators that run faster lines.
std::uint32_t baudValue(const std::string& value) {
    // Only exact spellings are taken, so "038400" and "38400 " are refused; std::stoul cannot fail
    // here because value equals one of the listed digit strings.
    for (const char* rate : {"9600", "38400", "57600", "115200"})
        if (value == rate)
            return static_cast<std::uint32_t>(std::stoul(value));
    throw UsageError("--baud: " + value + " is not 38400, 9600, 57600 or 115200");
}

// A number of seconds from `least` to `most` given to `option`.
double secondsValue(std::string_view option, const std::string& value, double least, double most) {
    // The whole text must be used up by strtod ("5s" stops at 's' and is refused). Empty text
    // needs its own test because there end equals c_str() + 0 and would pass. Both bounds are
    // inclusive, NaN and infinity are refused, and strtod accepts forms such as "1e2" (100).
    char* end = nullptr;
    const double seconds = std::strtod(value.c_str(), &end);
    if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(seconds) || seconds < least ||
        seconds > most) {
        // %g prints the bounds briefly, e.g. "0.01 to 3600" for --timeout.
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", least, most);
        throw UsageError(std::string(option) + ": \"" + value + "\" is not a number of seconds from " +
                         range);
    }
    return seconds;
}

// FERRY_PORT's ports, separated by commas (blanks around them ignored).
std::vector<std::string> environmentPorts(std::string_view text) {
    // Example: " COM2, ,/dev/ttyS0," gives ["COM2", "/dev/ttyS0"]. Only spaces are trimmed, empty
    // items are skipped, and repeats are left for addPort to drop.
    std::vector<std::string> ports;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        // Without a comma the whole rest is the item and text becomes empty, which ends the loop.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        if (item.empty())
            continue;
        try {
            ports.push_back(portValue(std::string(item)));
        } catch (const UsageError&) {
            throw UsageError("FERRY_PORT: \"" + std::string(item) +
                             "\" is neither COM1..COM5 nor a device path");
        }
    }
    return ports;
}

// Keeps the order in which ports were first given and drops repeats after normalising, so "--port
// com1 --port COM1" leaves one "COM1".
void addPort(std::vector<std::string>& ports, std::string port) {
    if (std::find(ports.begin(), ports.end(), port) == ports.end())
        ports.push_back(std::move(port));
}

// Options that take one value replace an earlier value when given twice; only --port adds to a
// list. --wait accepts 0 to 86400 seconds and --timeout 0.01 to 3600.
void applyGlobal(GlobalOptions& global, std::string_view name, const std::string& value) {
    if (name == "--port")
        addPort(global.ports, portValue(value));
    else if (name == "--wait")
        global.waitSeconds = secondsValue(name, value, 0, 86400);
    else if (name == "--quiet")
        global.quiet = true;
    else if (name == "--baud")
        global.baud = baudValue(value);
    else if (name == "--timeout")
        global.timeoutSeconds = secondsValue(name, value, 0.01, 3600);
    else if (name == "--log")
        global.logFile = value;
    else if (name == "--json")
        global.json = true;
    else if (name == "--area") {
        // AreaPath normalises the value, so "--area ram0/" stores "/ram0".
        const auto area = AreaPath(value);
        if (!area)
            throw UsageError("--area: \"" + value + "\" is not rom0 or ram0");
        global.area = *area;
    }
}

} // namespace

// At most one leading and one trailing slash are removed, so "//rom0" is refused. The match is
// case-sensitive, so "ROM0" is refused as well.
std::optional<std::string> AreaPath(std::string_view text) {
    if (text.starts_with('/'))
        text.remove_prefix(1);
    if (text.ends_with('/'))
        text.remove_suffix(1);
    if (text == "rom0" || text == "ram0")
        return "/" + std::string(text);
    return std::nullopt;
}

// Options may come before, between or after the words. A null ferryPort means FERRY_PORT is unset.
Invocation ParseCommandLine(const std::vector<std::string>& args, const char* ferryPort) {
    Invocation invocation;
    bool optionsEnded = false;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is shorter than two characters, so it is a word, not an option.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "--port=COM2" splits into the name "--port" and the value "COM2"; without '=' the whole
        // argument is the name.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const OptionEntry* option = findOption(name);
        if (option == nullptr)
            throw UsageError("unknown option " + name);
        std::string value;
        // The next argument becomes the value even when it starts with '-': in "--log --json" the
        // log file is named "--json".
        if (option->takesValue) {
            if (equals != std::string::npos)
                value = arg.substr(equals + 1);
            else if (i + 1 < args.size())
                value = args[++i];
            else
                throw UsageError(name + " needs a value");
        } else if (equals != std::string::npos) {
            // A flag such as "--json=1" is refused instead of being read as set.
            throw UsageError(name + " takes no value");
        }
        if (name == "--help")
            invocation.help = true;
        else if (name == "--version")
            invocation.version = true;
        else if (option->global)
            applyGlobal(invocation.global, name, value);
        else
            invocation.options[name] = value;
    }
    // FERRY_PORT stands in only when no --port was given; its ports are deduplicated in the same
    // way.
    if (invocation.global.ports.empty() && ferryPort != nullptr)
        for (std::string& port : environmentPorts(ferryPort))
            addPort(invocation.global.ports, std::move(port));
    // With no ports given, port keeps its default "COM1".
    if (!invocation.global.ports.empty())
        invocation.global.port = invocation.global.ports.front();
    if (!words.empty()) {
        // The first word is the command even when options come before it, and words after "--"
        // count too, so "ferry -- -x" has the command "-x".
        invocation.command = words.front();
        invocation.operands.assign(words.begin() + 1, words.end());
    }
    return invocation;
}

// "--port" also drops the argument after it. The "--" marker is copied through, so a rerun of
// ParseCommandLine sees the same word boundaries.
std::vector<std::string> WithoutPortOptions(const std::vector<std::string>& args) {
    std::vector<std::string> kept;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--port") {
            ++i;
            continue;
        }
        if (!optionsEnded && arg.starts_with("--port="))
            continue;
        if (arg == "--")
            optionsEnded = true;
        else if (!optionsEnded && arg.size() >= 2 && arg[0] == '-') {
            // The value of an option that takes one is no option, whatever it looks like.
            const OptionEntry* option = findOption(arg.substr(0, arg.find('=')));
            // Example: in "--name --port", "--port" is the value of --name, so both arguments are
            // kept and neither is taken for a port option.
            if (option && option->takesValue && arg.find('=') == std::string::npos && i + 1 < args.size()) {
                kept.push_back(arg);
                kept.push_back(args[++i]);
                continue;
            }
        }
        kept.push_back(arg);
    }
    return kept;
}

} // namespace pf::ferry
