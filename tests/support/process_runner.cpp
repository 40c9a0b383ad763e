/*
 * Starts a program with fork and execv, with its standard output and error sent into pipes, either
 * two separate pipes or one shared pipe. StartedProcess keeps the child's pid and the read ends.
 * wait reads the pipes to their ends before reaping the child, so a child that fills a pipe can
 * still finish. The destructor calls wait when no one else did, and runProcess starts a program
 * and waits for it in one call.
 */
#include "tests/support/process_runner.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pf::test {
namespace {

// In the child: the folder, the environment and the program.
[[noreturn]] void startProgram(const std::string& program, const std::vector<std::string>& args,
                               const std::string& folder, const std::vector<std::string>& environment) {
    // _exit(127), both here and after a failed execv, gives the parent exit code 127 when the
    // folder or the program cannot be used.
    if (::chdir(folder.c_str()) != 0) {
        ::_exit(127);
    }
    for (const auto& entry : environment) {
        const auto equals = entry.find('=');
        if (equals == std::string::npos) {
            ::unsetenv(entry.c_str());
        } else {
            ::setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
        }
    }
    // execv does not search PATH, so program must be a path; it also becomes argv[0].
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

// Reads both pipes to their ends, whichever has bytes first, so that a
// program filling one of them cannot stall.
void drain(int outFd, int errFd, ProcessResult& result) {
    std::array<pollfd, 2> fds{pollfd{outFd, POLLIN, 0}, pollfd{errFd, POLLIN, 0}};
    std::array<std::string*, 2> texts{&result.out, &result.err};
    // Without a separate error pipe errFd is -1, which poll ignores, so only one stream counts as
    // open.
    int open = errFd >= 0 ? 2 : 1;
    while (open > 0) {
        if (::poll(fds.data(), static_cast<nfds_t>(fds.size()), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // End of pipe or a failing read closes that pipe and marks its entry -1 so poll skips
            // it; the loop ends once every counted pipe is closed.
            if (got <= 0) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            } else {
                texts[i]->append(buffer, static_cast<std::size_t>(got));
            }
        }
    }
}

} // namespace

StartedProcess::StartedProcess(const std::string& program, const std::vector<std::string>& args,
                               const std::string& folder, const std::vector<std::string>& environment,
                               ErrorOutput errors) {
    const bool apart = errors == ErrorOutput::Apart;
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    // O_CLOEXEC keeps the pipe ends out of the executed program except where dup2 places them on
    // descriptors 1 and 2.
    if (::pipe2(out, O_CLOEXEC) != 0 || (apart && ::pipe2(err, O_CLOEXEC) != 0)) {
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(apart ? err[1] : out[1], STDERR_FILENO);
        startProgram(program, args, folder, environment);
    }
    ::close(out[1]);
    if (apart) {
        ::close(err[1]);
    }
    // When fork fails, the read ends are closed as well and m_pid stays -1, so wait returns an
    // empty result with code -1.
    if (child < 0) {
        ::close(out[0]);
        if (apart) {
            ::close(err[0]);
        }
        return;
    }
    m_pid = child;
    m_out = out[0];
    m_err = apart ? err[0] : -1;
}

StartedProcess::~StartedProcess() {
    if (!m_waited) {
        wait();
    }
}

void StartedProcess::signal(int signal) const {
    if (m_pid > 0 && !m_waited) {
        ::kill(m_pid, signal);
    }
}

ProcessResult StartedProcess::wait() {
    ProcessResult result;
    if (m_waited || m_pid <= 0) {
        m_waited = true;
        return result;
    }
    m_waited = true;
    drain(m_out, m_err, result);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal, for example one sent through signal(), reports -1.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& folder, const std::vector<std::string>& environment,
                         ErrorOutput errors) {
    return StartedProcess(program, args, folder, environment, errors).wait();
}

} // namespace pf::test
