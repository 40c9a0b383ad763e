#pragma once
// Runs a program as a child process in a given folder and collects what it
// writes to its standard output and standard error, and its exit code.

#include <string>
#include <vector>

namespace pf::test {

struct ProcessResult {
    std::string out; // standard output (and standard error, when merged)
    std::string err; // standard error, when kept apart
    int code = -1;   // the exit code; -1 when the program did not exit normally
};

enum class ErrorOutput {
    Apart,      // collected in ProcessResult::err
    WithOutput, // goes to ProcessResult::out, in the order written
};

// A program started as a child process and not waited for yet, so that a
// test can signal it while it runs. Its output is collected by wait().
class StartedProcess {
  public:
    // As runProcess; pid() is -1 when the start failed.
    StartedProcess(const std::string& program, const std::vector<std::string>& args,
                   const std::string& folder, const std::vector<std::string>& environment = {},
                   ErrorOutput errors = ErrorOutput::Apart);
    // Waits for the program when wait() was not called.
    ~StartedProcess();
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    int pid() const { return m_pid; }
    // Sends `signal` to the program while it runs.
    void signal(int signal) const;
    // Reads its output to the end and waits for it to exit.
    ProcessResult wait();

  private:
    int m_pid = -1;
    int m_out = -1;
    int m_err = -1;
    bool m_waited = false;
};

// `environment` changes this process's own environment for the child:
// "NAME=value" sets a variable, a bare "NAME" removes it.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& folder, const std::vector<std::string>& environment = {},
                         ErrorOutput errors = ErrorOutput::Apart);

} // namespace pf::test
