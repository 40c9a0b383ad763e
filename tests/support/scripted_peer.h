#pragma once
// A scripted cartridge shell on the master side of a pseudo-terminal: it
// reads command lines (each up to its CR) and answers the first ones with
// the scripted replies, byte for byte, one reply per line; after the script
// it reads on and stays silent. A reply may also be an action that writes
// (and reads, for a transfer) on the line itself. It runs on its own thread
// until finish() or its destruction.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pf::test {

class ScriptedPeer {
  public:
    // An action that answers one command line (CR included) on the line
    // `fd`; it should end soon after `stop` is requested.
    using Answer = std::function<void(int fd, const std::string& command, std::stop_token stop)>;
    struct Actions {
        std::vector<Answer> answers;
    };

    ScriptedPeer(int masterFd, std::vector<std::string> replies);
    ScriptedPeer(int masterFd, Actions actions);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    // Waits until every reply has been given (10 s at most), stops reading
    // and returns the command lines read, CR included.
    const std::vector<std::string>& finish();

    // The command lines read so far, CR included.
    std::vector<std::string> commands() const;

  private:
    void run(std::stop_token stop);
    void answer(std::string command, std::stop_token stop);

    int m_fd = -1;
    std::vector<Answer> m_replies;
    mutable std::mutex m_lock;
    std::condition_variable_any m_scriptDone;
    std::size_t m_answered = 0;
    std::vector<std::string> m_commands;
    std::jthread m_thread;
};

// The lines as a reply: each one ended by CR LF.
std::string replyLines(const std::vector<std::string>& lines);

} // namespace pf::test
