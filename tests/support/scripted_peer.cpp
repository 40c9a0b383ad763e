/*
 * Runs a thread with a stop token that reads command lines ending in CR from the pseudo-terminal
 * master. Each line is handed to the next scripted answer, and a mutex guards the answer count so
 * that finish can wait for all of them. Plain string replies are turned into answers that only
 * write the string.
 */
#include "tests/support/scripted_peer.h"

#include "tests/support/pty_pair.h"

#include <poll.h>
#include <unistd.h>

namespace pf::test {

namespace {

ScriptedPeer::Actions writing(std::vector<std::string> replies) {
    ScriptedPeer::Actions actions;
    for (std::string& reply : replies)
        actions.answers.push_back(
            [reply = std::move(reply)](int fd, const std::string&, std::stop_token) { writeAll(fd, reply); });
    return actions;
}

} // namespace

ScriptedPeer::ScriptedPeer(int masterFd, std::vector<std::string> replies)
    : ScriptedPeer(masterFd, writing(std::move(replies))) {}

// m_thread is declared last, so the thread starts only after m_fd and m_replies are set.
ScriptedPeer::ScriptedPeer(int masterFd, Actions actions)
    : m_fd(masterFd), m_replies(std::move(actions.answers)),
      m_thread([this](std::stop_token stop) { run(stop); }) {}

// This only requests the stop; the jthread member's destructor then joins the thread.
ScriptedPeer::~ScriptedPeer() {
    m_thread.request_stop();
}

const std::vector<std::string>& ScriptedPeer::finish() {
    {
        std::unique_lock lock(m_lock);
        // The wait ends when every answer has been given or after 10 s, whichever comes first; the
        // commands are returned either way.
        m_scriptDone.wait_for(lock, std::chrono::seconds(10),
                              [this] { return m_answered == m_replies.size(); });
    }
    m_thread.request_stop();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    return m_commands;
}

std::vector<std::string> ScriptedPeer::commands() const {
    std::lock_guard lock(m_lock);
    return m_commands;
}

void ScriptedPeer::run(std::stop_token stop) {
    std::string pending;
    while (!stop.stop_requested()) {
        pollfd entry{m_fd, POLLIN, 0};
        if (::poll(&entry, 1, 20) <= 0 || (entry.revents & POLLIN) == 0) {
            continue;
        }
        char bytes[256];
        const ssize_t count = ::read(m_fd, bytes, sizeof bytes);
        for (ssize_t i = 0; i < count; ++i) {
            pending.push_back(bytes[i]);
            // Bytes after the last CR stay in pending until a later read completes the line.
            if (bytes[i] == '\r') {
                answer(std::move(pending), stop);
                pending.clear();
            }
        }
    }
}

void ScriptedPeer::answer(std::string command, std::stop_token stop) {
    std::unique_lock lock(m_lock);
    m_commands.push_back(command);
    if (m_answered == m_replies.size()) {
        return; // unscripted: stay silent
    }
    const Answer& reply = m_replies[m_answered];
    // The lock is released while the answer runs, so commands() can be called meanwhile and the
    // answer can take its time on the line.
    lock.unlock();
    reply(m_fd, command, stop);
    lock.lock();
    ++m_answered;
    m_scriptDone.notify_all();
}

std::string replyLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

} // namespace pf::test
