#pragma once
// The host of the operations on a terminal. What the window would show in a
// message box goes to standard error as one line, "ferry: WHAT: WHY"; the
// questions are answered from the command line's flags; the failure that a
// message reports sets the exit code by its class.

#include "ferrymate/cli/error_kind.h"
#include "ferrymate/cli/exit_code.h"
#include "ferrymate/cli/terminal_progress.h"
#include "ferrymate/link/log_sink.h"
#include "ferrymate/operations/operation_host.h"
#include "ferrymate/operations/prompt_interface.h"
#include "ferrymate/operations/send_info.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pf::ferry {

// The header fields given on the command line for a file that is wrapped;
// what is not given keeps the prefill.
struct SendOverrides {
    std::optional<std::string> name; // Shift-JIS
    std::optional<std::string> info; // Shift-JIS
    std::optional<int> mode;         // 0..63
    std::optional<std::string> resource;
    std::optional<std::string> appId;
};

// What to answer when a file of that name is there already.
enum class WhenExists {
    Replace, // replace it
    Refuse,  // keep it: report the refusal (put without --replace)
    Keep,    // keep the PC file: report the refusal (get --no-clobber)
};

// What to answer when the area has no room for a new file beside the old
// one it replaces.
enum class WhenNoRoom {
    Refuse,      // keep the old one: report the refusal
    DeleteFirst, // delete the old one first (--replace-in-place)
};

class ConsoleHost final : public OperationHost, private Prompt {
  public:
    // `log` receives the protocol lines (empty: discarded).
    ConsoleHost(bool progressOnTerminal, LogSink log);

    // What the next messages are about ("get /rom0/GAME").
    void setSubject(std::string subject) { m_subject = std::move(subject); }
    void setWhenExists(WhenExists answer) { m_whenExists = answer; }
    void setWhenNoRoom(WhenNoRoom answer) { m_whenNoRoom = answer; }
    void setSendOverrides(SendOverrides overrides) { m_overrides = std::move(overrides); }
    // The PC name (UTF-8) of the file being sent, to say when its prefilled
    // cartridge name is cut short.
    void setSendFileName(std::string name) { m_sendFileName = std::move(name); }
    // The answer to the questions before clearing an area or moving the OS.
    void setAnswerYes(bool yes) { m_yes = yes; }
    // The operating-system transfer's image, the port it holds and the
    // settings file named when that port does not open.
    void setOsTransfer(std::filesystem::path image, CommPortSettings port,
                       std::filesystem::path settingsFile) {
        m_osImage = std::move(image);
        m_heldPort = std::move(port);
        m_settingsFile = std::move(settingsFile);
    }

    // While muted (tries of --wait), reports and warnings are kept back:
    // neither shown nor counted; the last one is kept for the final word.
    void setMuted(bool muted) { m_muted = muted; }
    const std::string& lastMutedReport() const { return m_lastMuted; }

    // Reports `text` about the subject as one line on standard error and
    // counts `code` as the run's outcome.
    void report(std::string_view text, ExitCode code);
    // The same, of the kind `kind`, with the cartridge's reply code where
    // one came.
    void report(std::string_view text, ExitCode code, ErrorKind kind, std::optional<int> replyCode = {});
    ExitCode exitCode() const { return m_exitCode; }
    // Reports a failure that the operation noted but did not show (rename
    // shows none), with the exception's text.
    void reportUnshownFailure();
    // Every error reported so far: its line without "ferry: ", its kind
    // and the cartridge's reply code where one came.
    const std::vector<ErrorReport>& reports() const { return m_reports; }

    // OperationHost
    void setWindowEnabled(bool) override {}
    void designateLog() override;
    void refreshPane(Pane) override {}
    Prompt& prompt() override { return *this; }
    ProgressSink& fileProgress() override { return m_progress; }
    // The progress of the operating-system transfers.
    ProgressSink& osProgress() override { return m_osProgress; }
    std::optional<std::filesystem::path> chooseImage(OsTransfer) override { return m_osImage; }
    CommPortSettings serialSettings() override { return m_heldPort; }
    std::filesystem::path portSettingsFile() override { return m_settingsFile; }
    SendInfo& sendFields() override { return m_fields; }
    bool askSendInfo(SendInfo& fields) override;
    bool askOverwrite(std::string_view cartridgeFile, std::string_view pcFile) override;
    bool askReplaceInPlace(std::string_view name, std::uint64_t needed, std::uint64_t free) override;
    // "ferry: SUBJECT: warning: TEXT" on standard error; the exit code stays.
    void warn(std::string_view text) override;
    void noteFailure(const std::exception_ptr& failure) override;

  private:
    // Prompt
    void message(std::string_view text) override;
    bool confirm(std::string_view text) override;
    bool askYesNo(std::string_view caption, std::string_view text) override;
    void reportError(std::string_view text) override;

    // "SUBJECT: " with the subject made visible, or nothing.
    std::string subjectPrefix() const;
    // The failure being reported: by the frame, else the one being handled.
    void takeFailure(const std::exception_ptr& failure);

    TerminalProgress m_progress;
    TerminalProgress m_osProgress;
    LogSink m_log;
    SendInfo m_fields;
    SendOverrides m_overrides;
    std::string m_sendFileName;
    WhenExists m_whenExists = WhenExists::Replace;
    WhenNoRoom m_whenNoRoom = WhenNoRoom::Refuse;
    bool m_yes = false;
    std::filesystem::path m_osImage;
    CommPortSettings m_heldPort;
    std::filesystem::path m_settingsFile;
    std::string m_subject;
    bool m_muted = false;
    std::string m_lastMuted;
    // The class and reply of the failure the next message reports.
    std::optional<ExitCode> m_pendingCode;
    std::optional<ErrorKind> m_pendingKind;
    std::string m_pendingReply;
    std::string m_pendingText;
    ExitCode m_exitCode = ExitCode::Done;
    std::vector<ErrorReport> m_reports;
};

// `text` on one line: line ends become blanks, runs of blanks one blank.
std::string OneLine(std::string_view text);

// A name (a path, a file name) as it can stand in one line: control bytes
// written as "\n", "\r", "\t" or "\xNN".
std::string VisibleName(std::string_view name);

} // namespace pf::ferry
