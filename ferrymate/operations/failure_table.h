#pragma once
// An operation's failure table as data: rows {exception kind, message, log
// markers}, tried in order; the first row whose kind matches the exception
// says what the user is shown and which markers go to the protocol log (in
// black, after the message). Each operation defines its table beside its
// code, in the order its handler catches.

#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

class Prompt;

// Classes of the exception tree that tables name. A kind matches its class
// and every class derived from it.
enum class FailureKind {
    CmdFileSystem,   // CmdFileSystemException ("452 FS FULL")
    CmdNotAvailable, // CmdNotAvailableException ("450 NOT AVAILABLE")
    CmdArgument,     // CmdArgumentException (a line refused before sending)
    Cmd,             // CmdException
    CommOpen,        // CommOpenException
    CommTimeout,     // CommTimeoutException (CommXModemTimeout included)
    CommAbort,       // CommAbortException
    CommOutOfStep,   // CommOutOfStepException (a reply that belongs to no command)
    CommLineLost,    // CommLineLostException (the line hung up)
    XUserBreak,      // XUserBreak
    XCANReceived,    // XCANReceived
    CommXModem,      // CommXModemException
    XFileOpenError,  // XFileOpenError (a PC file of a transfer)
    CreateProc,      // CreateProcException (hdrgen not started)
    DirNotFound,     // EDirNotFound (a PC folder that cannot be listed)
    Any,             // any std::exception
};

struct FailureRow {
    FailureKind kind = FailureKind::Any;
    // The text shown; empty: the exception's own message.
    std::string_view message;
    // Markers appended to the log after the message, in order.
    std::vector<std::string_view> markers;
    // Nothing is shown (the protocol log already tells what happened).
    bool silent = false;
};

using FailureTable = std::span<const FailureRow>;

// Whether `error` is of `kind`.
bool failureKindMatches(FailureKind kind, const std::exception& error);

// The first row of `table` that matches `error`; nullopt when none does.
std::optional<std::size_t> findFailureRow(FailureTable table, const std::exception& error);

// What the user is shown for `error` by `row`: the row's text, followed by
// the cause an XMODEM failure carries (after an empty line); the
// exception's own message where the row has no text.
std::string failureMessage(const FailureRow& row, const std::exception& error);

// Shows the message of the first matching row (unless it is silent) through
// `prompt`, runs `beforeMarkers` (when given) and appends the row's markers
// to the log. Rethrows `failure` when no row matches (or it is no
// std::exception), so that it reaches the general error report.
void applyFailureTable(FailureTable table, const std::exception_ptr& failure, Prompt& prompt,
                       const std::function<void()>& beforeMarkers = {});

} // namespace pf
