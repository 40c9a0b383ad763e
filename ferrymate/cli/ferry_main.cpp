/*
 * Runs one ferry command line from start to end. runFerry parses the arguments together with
 * FERRY_PORT, answers --help and --version, checks the command, its options and its operand count,
 * and then either fans out over several ports or calls runCommand. runCommand builds the host,
 * session and context for a single command, runs it, then collects the exit code and error
 * reports, closes the log and, for --json, writes the document. Usage errors and runtime errors
 * thrown out of these steps become one line on standard error and exit code 1.
 */
#include "ferrymate/cli/ferry_main.h"

#include "ferrymate/cli/commands.h"
#include "ferrymate/cli/help_text.h"
#include "ferrymate/cli/interrupt_watch.h"
#include "ferrymate/cli/json_document.h"
#include "ferrymate/cli/output_check.h"
#include "ferrymate/cli/port_fanout.h"
#include "ferrymate/cli/protocol_log_file.h"
#include "ferrymate/cli/scaled_link_clock.h"
#include "ferrymate/cli/usage_error.h"
#include "ferrymate/link/link_clock.h"
#include "ferrymate/link/port_open_advice.h"
#include "ferrymate/link/stored_port_devices.h"
#include "ferrymate/platform/settings_store.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

#ifndef PF_VERSION
// Used when the build defines no version; --version prints it.
#define PF_VERSION "1.0"
#endif

namespace pf::ferry {
namespace {

struct CommandEntry {
    std::string_view name;
    void (*run)(CommandContext&);
    std::vector<std::string_view> options; // the command options it takes
};

// Built on first use and shared afterwards; names are matched exactly, so "LS" is an unknown
// command.
const std::vector<CommandEntry>& commandTable() {
    static const std::vector<CommandEntry> table{
        {"ls", RunList, {}},
        {"df", RunFreeSpace, {}},
        {"get", RunGet, {"-o", "-O", "--raw", "--no-clobber"}},
        {"put",
         RunPut,
         {"--replace", "--replace-in-place", "--name", "--info", "--mode", "--resource", "--appid"}},
        {"sync", RunSync, {"--delete", "--dry-run"}},
        {"ports", RunPorts, {}},
        {"info", RunInformation, {}},
        {"date", RunClock, {"--set"}},
        {"rm", RunRemove, {}},
        {"mv", RunRename, {}},
        {"setinfo", RunSetInfo, {}},
        {"defrag", RunTidy, {}},
        {"newfs", RunClear, {"--yes"}},
        {"os-backup", RunOsBackup, {}},
        {"os-upgrade", RunOsUpgrade, {"--yes"}},
    };
    return table;
}

// An empty command, an unknown name, or any option that the entry does not list is a UsageError;
// e.g. "ls --yes" gives "ls takes no --yes".
const CommandEntry& findCommand(const Invocation& invocation) {
    if (invocation.command.empty())
        throw UsageError("no command given");
    const auto& table = commandTable();
    const auto found = std::find_if(table.begin(), table.end(), [&](const CommandEntry& command) {
        return command.name == invocation.command;
    });
    if (found == table.end())
        throw UsageError("unknown command \"" + invocation.command + "\"");
    for (const auto& [option, value] : invocation.options)
        if (std::find(found->options.begin(), found->options.end(), option) == found->options.end())
            throw UsageError(invocation.command + " takes no " + option);
    return *found;
}

// The operands that a command without operands must not have.
void checkNoOperands(const Invocation& invocation) {
    // ls takes at most one operand, df and ports none; any other command is allowed all it has
    // here, and its own function checks them.
    const bool takesNone = invocation.command == "df" || invocation.command == "ports";
    const std::size_t allowed = invocation.command == "ls" ? 1 : takesNone ? 0 : invocation.operands.size();
    if (invocation.operands.size() > allowed)
        throw UsageError(invocation.command + ": too many arguments");
}

// COM1..COM5 as Ferrymate's settings file maps them; a missing file is not
// created (ferry only reads it). A file that cannot be read is said and
// ignored (the devices then are the defaults or --port's).
std::filesystem::path applyPortSettings() {
    // Only an existing file is read; the path is returned either way and passed on to the session.
    const std::filesystem::path file = SettingsStore::defaultPath();
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return file;
    const SettingsStore store(file);
    ApplyStoredPortDevices(store);
    if (const std::optional<std::string>& problem = store.problem())
        std::fprintf(stderr, "ferry: %s\n", problem->c_str());
    return file;
}

// Installs a scaled link clock for the command's lifetime when the timeout is other than 10
// seconds; the destructor clears it, also when the command throws.
class ClockInstall {
  public:
    explicit ClockInstall(double timeoutSeconds) {
        if (timeoutSeconds != 10) {
            m_clock = std::make_unique<ScaledLinkClock>(timeoutSeconds);
            SetLinkClock(m_clock.get());
        }
    }
    // Clears the link clock even when none was installed.
    ~ClockInstall() { SetLinkClock(nullptr); }
    ClockInstall(const ClockInstall&) = delete;
    ClockInstall& operator=(const ClockInstall&) = delete;

  private:
    std::unique_ptr<ScaledLinkClock> m_clock;
};

int runCommand(const Invocation& invocation, const CommandEntry& command) {
    std::optional<ProtocolLogFile> log;
    // Opened before the host takes its sink, and still open after the host is gone.
    if (invocation.global.logFile)
        log.emplace(*invocation.global.logFile);
    const std::filesystem::path settingsFile = applyPortSettings();
    const ClockInstall clock(invocation.global.timeoutSeconds);
    int code = 0;
    std::optional<JsonMembers> document;
    std::vector<ErrorReport> errors;
    {
        // Progress is drawn only when standard error is a terminal and --quiet is off.
        ConsoleHost host(::isatty(STDERR_FILENO) == 1 && !invocation.global.quiet,
                         log ? log->sink() : LogSink());
        FerrySession session(invocation.global, host, settingsFile);
        CommandContext context{invocation, host, session, document};
        command.run(context);
        // Detaches the log sink that designateLog may have set, before the log is closed.
        SetLogSink({});
        // An interruption's own exit status overrides the host's code.
        code = Interrupted() ? InterruptExitStatus() : toInt(host.exitCode());
        errors = host.reports();
    }
    // Closed when nothing can log to it any more, so that its close is checked too.
    if (log)
        log->close();
    if (invocation.global.json) {
        // The log's failure is in the document; standard output's cannot be.
        const std::vector<std::string> failures = OutputFailureLines();
        for (const std::string& line : failures)
            errors.push_back({line, ErrorKind::Output, std::nullopt});
        // When an output failure was noted and there was no interruption, the document says 5, but
        // the code returned stays the run's own.
        const bool outputFailed = !failures.empty() && !Interrupted();
        WriteOutput(JsonDocument(invocation.command, outputFailed ? toInt(ExitCode::TransferFailed) : code,
                                 errors, document.value_or(JsonMembers{})));
    }
    return code;
}

// Whether the command line asks for --json (before any "--").
bool asksForJson(const std::vector<std::string>& args) {
    // Scans the raw arguments, since parsing may have failed; anything after "--" is an operand,
    // so "put -- --json" gives false.
    for (const std::string& arg : args) {
        if (arg == "--")
            return false;
        if (arg == "--json")
            return true;
    }
    return false;
}

// The command word of a command line that could not be used, if any.
std::optional<std::string> commandWord(const std::vector<std::string>& args) {
    // Parses again, without the environment port, only to name the command in the usage document;
    // a parse that throws gives no command.
    try {
        const Invocation invocation = ParseCommandLine(args);
        if (!invocation.command.empty())
            return invocation.command;
    } catch (const std::exception&) {
        // The options are what is wrong: no command to name.
    }
    return std::nullopt;
}

int usageFailure(const std::vector<std::string>& args, const std::string& message) {
    // The message always goes to standard error; with --json, a document with that single usage
    // error and no members goes to standard output too.
    std::fprintf(stderr, "ferry: %s\nTry \"ferry --help\".\n", message.c_str());
    if (asksForJson(args))
        WriteOutput(JsonDocument(commandWord(args), toInt(ExitCode::Usage),
                                 {{message, ErrorKind::Usage, std::nullopt}}, {}));
    return toInt(ExitCode::Usage);
}

int runFerry(const std::vector<std::string>& args) {
    try {
        const Invocation invocation = ParseCommandLine(args, std::getenv("FERRY_PORT"));
        if (invocation.help) {
            std::fwrite(kHelpText.data(), 1, kHelpText.size(), stdout);
            return 0;
        }
        if (invocation.version) {
            std::printf("ferry %s\n", PF_VERSION);
            return 0;
        }
        const CommandEntry& command = findCommand(invocation);
        checkNoOperands(invocation);
        // With several ports, the whole argument list goes to RunOnEveryPort; the ports command
        // runs once instead.
        if (invocation.global.ports.size() > 1 && command.name != "ports")
            return RunOnEveryPort(args, invocation.global.ports, invocation.global.json);
        return runCommand(invocation, command);
    } catch (const UsageError& error) {
        return usageFailure(args, error.what());
    } catch (const std::runtime_error& error) {
        return usageFailure(args, error.what());
    }
}

} // namespace

int RunFerry(const std::vector<std::string>& args) {
    // The interrupt handler and the port advice audience are set before anything is parsed; the
    // final code passes through FinishOutput.
    InstallInterruptHandler();
    SetPortAdviceAudience(PortAdviceAudience::Terminal);
    return FinishOutput(runFerry(args));
}

} // namespace pf::ferry
