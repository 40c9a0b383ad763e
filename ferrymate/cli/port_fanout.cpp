/*
 * Runs the command once per port as parallel child ferry processes and merges their output. Each
 * child gets "--port PORT" plus the arguments with the port options removed, and its stdout and
 * stderr come back through pipes. pump() polls every open pipe, passes whole lines on with a
 * "PORT: " prefix (or collects stdout as the JSON document), and forwards an interruption once.
 * After all pipes close, each child is reaped. The highest exit code is returned, and under --json
 * the per-port documents are combined.
 */
#include "ferrymate/cli/port_fanout.h"

#include "ferrymate/cli/command_context.h"
#include "ferrymate/cli/ferry_options.h"
#include "ferrymate/cli/interrupt_watch.h"
#include "ferrymate/cli/json_text.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace pf::ferry {
namespace {

// One port's run: its process and the ends of its output pipes.
struct PortRun {
    // The port name given to the child, also used as the line prefix and the "port" value.
    std::string port;
    // -1 when the child never started, so pump sends it no signal and its exit code becomes 1.
    pid_t pid = -1;
    // Read ends of the child's stdout and stderr pipes; -1 once closed, which also drops them from
    // polling.
    int out = -1;
    int err = -1;
    std::string outLine; // a line not ended yet
    std::string errLine;
    // Filled only under --json, with the child's whole stdout, then spliced by portDocument.
    std::string document; // --json: all of its standard output
    // Raw waitpid status, decoded by exitCodeOf.
    int status = 0;
};

std::string programPath() {
    std::error_code error;
    // /proc/self/exe lets each child run this same binary; if it cannot be read, the plain name
    // "ferry" is used.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("ferry") : self.string();
}

bool start(PortRun& run, const std::string& program, const std::vector<std::string>& args) {
    int out[2];
    int err[2];
    // O_CLOEXEC keeps each pipe out of the other children. dup2 in the child gives stdout and
    // stderr copies without that flag.
    if (::pipe2(out, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return false;
    }
    std::vector<std::string> words{program, "--port", run.port};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into words, so words must outlive the posix_spawn call.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // posix_spawn returns the error number itself rather than setting errno, which is why
    // strerror(failed) is used below.
    const int failed = ::posix_spawn(&run.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    run.out = out[0];
    run.err = err[0];
    if (failed != 0) {
        ::close(run.out);
        ::close(run.err);
        run.out = run.err = -1;
        run.pid = -1;
        std::fprintf(stderr, "ferry: %s: cannot start ferry: %s\n", run.port.c_str(), std::strerror(failed));
        return false;
    }
    return true;
}

void writeTo(FILE* stream, const std::string& text) {
    // Stdout goes through WriteOutput like all other standard output; stderr is flushed per line
    // so prefixed lines appear as they arrive.
    if (stream == stdout)
        WriteOutput(text);
    else {
        std::fwrite(text.data(), 1, text.size(), stream);
        std::fflush(stream);
    }
}

// Passes on the whole lines of `pending`, each prefixed with the port.
void passLines(const std::string& port, std::string& pending, FILE* stream, bool flushAll) {
    std::size_t end;
    // For example, pending "a\nb" writes "COM1: a\n" and leaves "b" for the next read.
    while ((end = pending.find('\n')) != std::string::npos) {
        writeTo(stream, port + ": " + pending.substr(0, end + 1));
        pending.erase(0, end + 1);
    }
    // A progress bar redrawn with "\r" never ends its line: not passed on.
    if (flushAll && !pending.empty()) {
        writeTo(stream, port + ": " + pending + "\n");
        pending.clear();
    }
}

// Reads what is there from `fd`; false at its end.
bool readInto(int& fd, std::string& into) {
    char buffer[4096];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
        into.append(buffer, static_cast<std::size_t>(got));
        return true;
    }
    // EINTR and EAGAIN keep the descriptor open. A read of 0 (end of file) or any other error
    // closes it and sets it to -1.
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return true;
    ::close(fd);
    fd = -1;
    return false;
}

void pump(std::vector<PortRun>& runs, bool json) {
    bool passedOn = false;
    for (;;) {
        // The poll set is rebuilt each round from the still-open descriptors, and the loop ends
        // when none remain.
        std::vector<pollfd> fds;
        for (const PortRun& run : runs)
            for (const int fd : {run.out, run.err})
                if (fd >= 0)
                    fds.push_back({fd, POLLIN, 0});
        if (fds.empty())
            return;
        // The interruption is forwarded once: SIGINT if the first signal was SIGINT, SIGTERM
        // otherwise.
        if (Interrupted() && !passedOn) {
            passedOn = true;
            for (const PortRun& run : runs)
                if (run.pid > 0)
                    ::kill(run.pid, InterruptSignal() == SIGINT ? SIGINT : SIGTERM);
        }
        // The 100 ms timeout lets the interrupt check above run even when no child writes. EINTR
        // from a signal just loops again.
        if (::poll(fds.data(), fds.size(), 100) < 0 && errno != EINTR)
            return;
        for (PortRun& run : runs) {
            for (const pollfd& polled : fds) {
                if (polled.revents == 0)
                    continue;
                if (polled.fd == run.out) {
                    // Under --json, stdout is collected whole rather than passed on; stderr is
                    // always passed on line by line.
                    const bool open = readInto(run.out, json ? run.document : run.outLine);
                    if (!json)
                        passLines(run.port, run.outLine, stdout, !open);
                } else if (polled.fd == run.err) {
                    const bool open = readInto(run.err, run.errLine);
                    passLines(run.port, run.errLine, stderr, !open);
                }
            }
        }
    }
}

int exitCodeOf(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A child killed by a signal gets 128 + its number, the same convention as
    // InterruptExitStatus.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 1;
}

// The run's document with "port" first; a run that printed no document
// (it could not start) gets one that says so.
std::string portDocument(const PortRun& run, int code) {
    const std::string port = JsonString(run.port);
    std::string document = run.document;
    // Trailing newlines and spaces are trimmed so the closing brace is the last character.
    while (!document.empty() && (document.back() == '\n' || document.back() == ' '))
        document.pop_back();
    if (document.size() < 2 || document.front() != '{')
        return JsonObject({{"port", port},
                           {"command", "null"},
                           {"exitCode", std::to_string(code)},
                           {"errors", "[" +
                                          JsonObject({{"kind", JsonString("port")},
                                                      {"message", JsonString("ferry gave no document")}}) +
                                          "]"}});
    // For example, {"exitCode":0} becomes {"port":"COM1","exitCode":0}, and {} becomes
    // {"port":"COM1"}.
    return "{\"port\":" + port + (document.size() > 2 ? "," : "") + document.substr(1);
}

} // namespace

int RunOnEveryPort(const std::vector<std::string>& args, const std::vector<std::string>& ports, bool json) {
    const std::string program = programPath();
    const std::vector<std::string> rest = WithoutPortOptions(args);
    std::vector<PortRun> runs;
    // Every run is added before any starts, so growing the vector cannot move a run that start or
    // pump is using.
    for (const std::string& port : ports) {
        PortRun& run = runs.emplace_back();
        run.port = port;
    }
    for (PortRun& run : runs)
        start(run, program, rest);
    // pump returns only when every pipe is closed or poll fails, and the children are reaped after
    // that.
    pump(runs, json);
    int highest = 0;
    std::vector<std::string> documents;
    for (PortRun& run : runs) {
        // A run that never started counts as exit code 1.
        int code = 1;
        if (run.pid > 0) {
            // waitpid is retried on EINTR so a signal cannot skip reaping a child.
            while (::waitpid(run.pid, &run.status, 0) < 0 && errno == EINTR) {
            }
            code = exitCodeOf(run.status);
        }
        highest = std::max(highest, code);
        documents.push_back(portDocument(run, code));
    }
    if (json)
        WriteOutput(JsonObject({{"ports", JsonArray(documents)}}) + "\n");
    return highest;
}

} // namespace pf::ferry
