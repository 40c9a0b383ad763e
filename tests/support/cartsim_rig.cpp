/*
 * Helpers for tests that drive the cartridge simulator over a terminal device: a sample cartridge,
 * a Client that reads raw bytes with timeouts and gathers reply lines, and functions that run a
 * program with the device as its standard input and output. A child that outlives its time limit
 * is killed.
 */
#include "tests/support/cartsim_rig.h"

#include "tools/cartsim/cart_entry.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char** environ;

namespace cartsim::test {

Cartridge sampleCart(std::uint32_t ram0Blocks) {
    Cartridge cart(kDefaultRom0Blocks, ram0Blocks);
    cart.rom0().store(*CartEntry::fromBytes(makeEntry("game", "a game", 3000)));
    cart.rom0().store(*CartEntry::fromBytes(makeEntry("tool", "a tool", 10)));
    return cart;
}

std::vector<std::uint8_t> padded(std::vector<std::uint8_t> bytes) {
    // Rounds the length up to a multiple of 128 and fills with 0x1A; 130 bytes become 256, while
    // 128 and 0 stay as they are.
    bytes.resize((bytes.size() + 127) / 128 * 128, 0x1A);
    return bytes;
}

Client::Client(const std::string& device) {
    m_fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) {
        throw std::runtime_error("cannot open " + device);
    }
    // Raw mode passes bytes through without echo, line editing or newline translation.
    termios t{};
    ::tcgetattr(m_fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(m_fd, TCSANOW, &t);
}

Client::~Client() {
    ::close(m_fd);
}

void Client::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(m_fd, bytes.data(), bytes.size());
        // An interrupted write is retried, and a negative count is treated as zero bytes written.
        if (put < 0 && errno != EINTR) {
            throw std::runtime_error("write to the simulator failed");
        }
        bytes.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(put, 0)));
    }
}

std::optional<std::uint8_t> Client::byte(std::chrono::milliseconds timeout) {
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) {
        return std::nullopt;
    }
    std::uint8_t b = 0;
    if (::read(m_fd, &b, 1) != 1) {
        return std::nullopt;
    }
    return b;
}

std::optional<std::string> Client::rawLine(std::chrono::milliseconds timeout) {
    std::string text;
    // The timeout applies to each byte, and a line cut off before its newline is dropped.
    while (const auto b = byte(timeout)) {
        if (*b == '\n') {
            return text;
        }
        text += static_cast<char>(*b);
    }
    return std::nullopt;
}

std::optional<std::string> Client::line(std::chrono::milliseconds timeout) {
    auto text = rawLine(timeout);
    if (text && !text->empty() && text->back() == '\r') {
        text->pop_back();
    }
    return text;
}

bool isFinalLine(const std::string& line) {
    static const char* const finals[] = {
        "200 OK",      "504 NOT IMPLEMENTED", "450 NOT AVAILABLE",   "451 LOCAL ERR",
        "452 FS FULL", "501 SYNTAX ERR",      "426 TRANSFER ABORTED"};
    return std::find(std::begin(finals), std::end(finals), line) != std::end(finals);
}

std::vector<std::string> Client::reply(std::chrono::milliseconds timeout) {
    std::vector<std::string> lines;
    while (auto text = line(timeout)) {
        lines.push_back(*text);
        // Leading 0x18 bytes are skipped; a line made only of them becomes empty and is not final.
        if (isFinalLine(text->substr(std::min(text->find_first_not_of('\x18'), text->size())))) {
            break;
        }
    }
    return lines;
}

std::string Client::drain(std::chrono::milliseconds quiet) {
    std::string bytes;
    while (const auto b = byte(quiet)) {
        bytes += static_cast<char>(*b);
    }
    return bytes;
}

namespace {

int spawnOnDevice(const std::vector<std::string>& argv, int deviceFd, const std::string& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child starts in the folder with the device as stdin and stdout; stderr is inherited.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_adddup2(&actions, deviceFd, 0);
    posix_spawn_file_actions_adddup2(&actions, deviceFd, 1);
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error("cannot start " + argv[0]);
    }
    return pid;
}

int waitFor(int pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // Checks every 20 ms without blocking; past the deadline the child is killed, reaped and -1
    // returned, as for a child ended by a signal.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(20ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

int runOnDevice(const std::vector<std::string>& argv, int deviceFd, const std::string& folder,
                std::chrono::seconds limit) {
    return waitFor(spawnOnDevice(argv, deviceFd, folder), limit);
}

DeviceProcess::DeviceProcess(const std::vector<std::string>& argv, int deviceFd, const std::string& folder)
    : m_pid(spawnOnDevice(argv, deviceFd, folder)) {}

DeviceProcess::~DeviceProcess() {
    // wait sets the pid to -1, so a reaped child is not waited for again; otherwise the child gets
    // one second.
    if (m_pid > 0) {
        waitFor(m_pid, 1s);
    }
}

int DeviceProcess::wait(std::chrono::seconds limit) {
    const int code = waitFor(m_pid, limit);
    m_pid = -1;
    return code;
}

} // namespace cartsim::test
