/*
 * Turns the operations' messages, questions and failures into terminal behaviour. A failure passed
 * to noteFailure, or the exception being handled when message is called, is kept pending. The next
 * message uses it up: it takes the failure's exit code, kind and reply code and hands them to
 * report. report prints one line on standard error, updates the run's exit code and adds an entry
 * to the list that --json prints. Questions are answered from flags set before the operation runs,
 * and while muted, reports are neither printed nor counted.
 */
#include "ferrymate/cli/console_host.h"

#include "ferrymate/cli/failure_outcome.h"
#include "ferrymate/cli/interrupt_watch.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/platform/text_codec.h"

#include <csignal>
#include <cstdio>

namespace pf::ferry {

// Blank characters are turned into a space only after a non-blank, so leading blanks vanish and
// each run of blanks becomes one space; " a\r\n  b " gives "a b".
std::string OneLine(std::string_view text) {
    std::string line;
    for (const char c : text) {
        const bool blank = c == '\r' || c == '\n' || c == ' ' || c == '\t';
        if (!blank)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    // A trailing run of blanks leaves a single space here, which is dropped.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

// Only ASCII control bytes and DEL are escaped; bytes 0x80 and above pass unchanged, so multibyte
// Shift-JIS or UTF-8 names stay readable.
std::string VisibleName(std::string_view name) {
    std::string shown;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else if (c == '\t')
            shown += "\\t";
        else if (byte < 0x20 || byte == 0x7F) {
            // Holds "\x", two hex digits and the terminating null, e.g. "\x1B" for byte 0x1B.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else
            shown += c;
    }
    return shown;
}

ConsoleHost::ConsoleHost(bool progressOnTerminal, LogSink log)
    : m_progress(progressOnTerminal), m_osProgress(progressOnTerminal), m_log(std::move(log)) {}

std::string ConsoleHost::subjectPrefix() const {
    return m_subject.empty() ? std::string() : VisibleName(m_subject) + ": ";
}

// After SIGPIPE the reader of the output has gone: the run ends without a
// word.
void ConsoleHost::report(std::string_view text, ExitCode code) {
    // With no failure object, the kind follows from the code alone, e.g. Refused gives refused and
    // TransferFailed gives file.
    report(text, code, ErrorKindForCode(code));
}

void ConsoleHost::report(std::string_view text, ExitCode code, ErrorKind kind, std::optional<int> replyCode) {
    // While muted, nothing is printed, counted or listed; only the flattened text is kept, for
    // lastMutedReport.
    if (m_muted) {
        m_lastMuted = OneLine(text);
        return;
    }
    const std::string line = subjectPrefix() + OneLine(text);
    // When InterruptSignal() reports SIGPIPE, the line is not printed, but the exit code and the
    // report entry are still recorded.
    if (InterruptSignal() != SIGPIPE) {
        std::fprintf(stderr, "ferry: %s\n", line.c_str());
        std::fflush(stderr);
    }
    // Once Interrupted, the code sticks; otherwise the latest report's code replaces earlier ones,
    // and it becomes Interrupted if Interrupted() holds now.
    if (m_exitCode != ExitCode::Interrupted)
        m_exitCode = Interrupted() ? ExitCode::Interrupted : code;
    // Any report made once the code is Interrupted is listed with the interrupted kind, whatever
    // kind was passed.
    if (m_exitCode == ExitCode::Interrupted)
        kind = ErrorKind::Interrupted;
    m_reports.push_back({line, kind, replyCode});
}

// Unlike report, it leaves the exit code and the report list alone, and it does not check for
// SIGPIPE.
void ConsoleHost::warn(std::string_view text) {
    if (m_muted)
        return;
    const std::string line = subjectPrefix() + "warning: " + OneLine(text);
    std::fprintf(stderr, "ferry: %s\n", line.c_str());
    std::fflush(stderr);
}

// Does nothing unless a failure is pending; message then reports the pending exception's text and
// clears the pending state.
void ConsoleHost::reportUnshownFailure() {
    if (!m_pendingCode)
        return;
    message(m_pendingText);
}

// Hands the protocol log sink to the link layer; runCommand sets an empty sink once the command is
// done.
void ConsoleHost::designateLog() {
    SetLogSink(m_log);
}

// --name always wins. Without it, a name problem in the prefill refuses the send with a usage
// error. If the PC name's CP932 form differs from the prefilled name, the name was cut short and a
// warning says so. When the PC name has no CP932 form, value_or makes the two equal and nothing is
// said.
bool ConsoleHost::askSendInfo(SendInfo& fields) {
    if (m_overrides.name)
        fields.name = *m_overrides.name;
    else if (!fields.nameProblem.empty()) {
        report("the file's name has no Shift-JIS spelling; give the cartridge name with --name",
               ExitCode::Usage);
        return false;
    } else if (utf8ToCp932(m_sendFileName).value_or(fields.name) != fields.name) {
        warn("the name is cut to " + std::to_string(kSendNameLimit) +
             " Shift-JIS bytes: the cartridge file is \"" + VisibleName(cp932ToUtf8(fields.name)) +
             "\" (--name gives another)");
    }
    if (m_overrides.info)
        fields.info = *m_overrides.info;
    // --mode is a bit set that overwrites all six flags; e.g. 5 (0x01 | 0x04) gives executable and
    // readable, and the rest false.
    if (m_overrides.mode) {
        const int mode = *m_overrides.mode;
        fields.executable = mode & 0x01;
        fields.writable = mode & 0x02;
        fields.readable = mode & 0x04;
        fields.mmapForbidden = mode & 0x08;
        fields.streamDevice = mode & 0x10;
        fields.indirectLibrary = mode & 0x20;
    }
    if (m_overrides.resource)
        fields.resource = *m_overrides.resource;
    if (m_overrides.appId)
        fields.appId = *m_overrides.appId;
    return true;
}

// Replace lets the overwrite go ahead; Keep reports the PC file and Refuse reports the cartridge
// file, both counted as Refused.
bool ConsoleHost::askOverwrite(std::string_view cartridgeFile, std::string_view pcFile) {
    if (m_whenExists == WhenExists::Replace)
        return true;
    if (m_whenExists == WhenExists::Keep) {
        report(VisibleName(pcFile) + ": the file is there already; left alone (--no-clobber)",
               ExitCode::Refused);
        return false;
    }
    // Reached for Refuse, worded like the cartridge's own 450 reply.
    report(std::string(cartridgeFile) +
               ": 450 NOT AVAILABLE (a file of this name is there already; --replace replaces it)",
           ExitCode::Refused);
    return false;
}

// Without --replace-in-place, both sizes are reported, e.g. "GAME: ... (40000 bytes) beside the
// old one (12000 bytes free)".
bool ConsoleHost::askReplaceInPlace(std::string_view name, std::uint64_t needed, std::uint64_t free) {
    if (m_whenNoRoom == WhenNoRoom::DeleteFirst)
        return true;
    report(std::string(name) + ": the area has no room for the new file (" + std::to_string(needed) +
               " bytes) beside the old one (" + std::to_string(free) +
               " bytes free); --replace-in-place deletes the old one first",
           ExitCode::Refused);
    return false;
}

void ConsoleHost::noteFailure(const std::exception_ptr& failure) {
    takeFailure(failure);
}

// Rethrows only to sort the failure by its type: the code and kind come from the failure table.
// The reply is kept only for CmdException, whose text is the reply line. A non-standard exception
// counts as a transfer failure.
void ConsoleHost::takeFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        m_pendingCode = ExitCodeFor(error);
        m_pendingKind = ErrorKindFor(error);
        m_pendingReply = dynamic_cast<const CmdException*>(&error) ? error.what() : "";
        m_pendingText = error.what();
    } catch (...) {
        m_pendingCode = ExitCode::TransferFailed;
        m_pendingKind = ErrorKind::Transfer;
    }
}

// Uses up the pending failure, so it is reported once and never leaks into the report of a later
// message.
void ConsoleHost::message(std::string_view text) {
    // An operation without the command frame (the OS transfer) shows its
    // failure while handling it.
    if (!m_pendingCode && std::current_exception())
        takeFailure(std::current_exception());
    // A message without a failure tells of a file that was left out (a
    // folder, a name that cannot be a file here): that file failed.
    const ExitCode code = m_pendingCode.value_or(ExitCode::TransferFailed);
    // Without a pending kind, the kind follows from the code, e.g. TransferFailed gives file.
    const ErrorKind kind = m_pendingKind.value_or(ErrorKindForCode(code));
    // Read from the kept reply line, e.g. 450 from "450 NOT AVAILABLE"; it is empty, and so gives
    // none, for failures other than CmdException.
    const std::optional<int> replyCode = ReplyCodeOf(m_pendingReply);
    std::string shown(text);
    const std::string_view meaning = ReplyMeaning(m_pendingReply);
    // A known reply gets its meaning. If the text is the reply itself, it becomes "450 NOT
    // AVAILABLE (no such file or area, or the name is taken)". Otherwise that coded form is
    // followed by ": " and the text.
    if (!meaning.empty()) {
        const std::string coded = m_pendingReply + " (" + std::string(meaning) + ")";
        shown = shown == m_pendingReply ? coded : coded + ": " + shown;
    }
    // Cleared before report, so the pending state is empty whatever report does.
    m_pendingCode.reset();
    m_pendingKind.reset();
    m_pendingReply.clear();
    m_pendingText.clear();
    report(shown, code, kind, replyCode);
}

// The text is not looked at: a confirmation is yes only when existing files are to be replaced.
bool ConsoleHost::confirm(std::string_view) {
    return m_whenExists == WhenExists::Replace;
}

// Caption and text are ignored; the --yes setting alone gives the answer.
bool ConsoleHost::askYesNo(std::string_view, std::string_view) {
    return m_yes;
}

// Drops any pending failure so that a later message cannot show it again, then reports the text as
// a transfer error.
void ConsoleHost::reportError(std::string_view text) {
    m_pendingCode.reset();
    m_pendingKind.reset();
    m_pendingReply.clear();
    report(text, ExitCode::TransferFailed, ErrorKind::Transfer);
}

} // namespace pf::ferry
