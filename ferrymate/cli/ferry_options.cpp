#include "ferrymate/cli/ferry_options.h"

#include "ferrymate/cli/usage_error.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace pf::ferry {
namespace {

struct OptionEntry {
    std::string_view name;
    bool takesValue = false;
    bool global = false;
};

// Every option; the command options are kept for the command to check.
constexpr std::array kOptions{
    OptionEntry{"--port", true, true},    OptionEntry{"--baud", true, true},
    OptionEntry{"--timeout", true, true}, OptionEntry{"--log", true, true},
    OptionEntry{"--json", false, true},   OptionEntry{"--area", true, true},
    OptionEntry{"--help", false, true},   OptionEntry{"--version", false, true},
    OptionEntry{"-o", true, false},       OptionEntry{"--replace", false, false},
    OptionEntry{"--name", true, false},   OptionEntry{"--info", true, false},
    OptionEntry{"--mode", true, false},   OptionEntry{"--resource", true, false},
    OptionEntry{"--appid", true, false},  OptionEntry{"--set", true, false},
    OptionEntry{"--yes", false, false},   OptionEntry{"--replace-in-place", false, false},
};

const OptionEntry* findOption(std::string_view name) {
    const auto found = std::find_if(kOptions.begin(), kOptions.end(),
                                    [&](const OptionEntry& option) { return option.name == name; });
    return found == kOptions.end() ? nullptr : &*found;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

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
    for (const char* rate : {"9600", "38400", "57600", "115200"})
        if (value == rate)
            return static_cast<std::uint32_t>(std::stoul(value));
    throw UsageError("--baud: " + value + " is not 38400, 9600, 57600 or 115200");
}

double timeoutValue(const std::string& value) {
    char* end = nullptr;
    const double seconds = std::strtod(value.c_str(), &end);
    if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(seconds) || seconds < 0.01 ||
        seconds > 3600)
        throw UsageError("--timeout: \"" + value + "\" is not a number of seconds from 0.01 to 3600");
    return seconds;
}

void applyGlobal(GlobalOptions& global, std::string_view name, const std::string& value) {
    if (name == "--port")
        global.port = portValue(value);
    else if (name == "--baud")
        global.baud = baudValue(value);
    else if (name == "--timeout")
        global.timeoutSeconds = timeoutValue(value);
    else if (name == "--log")
        global.logFile = value;
    else if (name == "--json")
        global.json = true;
    else if (name == "--area") {
        const auto area = AreaPath(value);
        if (!area)
            throw UsageError("--area: \"" + value + "\" is not rom0 or ram0");
        global.area = *area;
    }
}

} // namespace

std::optional<std::string> AreaPath(std::string_view text) {
    if (text.starts_with('/'))
        text.remove_prefix(1);
    if (text.ends_with('/'))
        text.remove_suffix(1);
    if (text == "rom0" || text == "ram0")
        return "/" + std::string(text);
    return std::nullopt;
}

Invocation ParseCommandLine(const std::vector<std::string>& args) {
    Invocation invocation;
    bool optionsEnded = false;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const OptionEntry* option = findOption(name);
        if (option == nullptr)
            throw UsageError("unknown option " + name);
        std::string value;
        if (option->takesValue) {
            if (equals != std::string::npos)
                value = arg.substr(equals + 1);
            else if (i + 1 < args.size())
                value = args[++i];
            else
                throw UsageError(name + " needs a value");
        } else if (equals != std::string::npos) {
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
    if (!words.empty()) {
        invocation.command = words.front();
        invocation.operands.assign(words.begin() + 1, words.end());
    }
    return invocation;
}

} // namespace pf::ferry
