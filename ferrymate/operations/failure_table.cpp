/*
 * Matches a caught exception to a table row by its dynamic type and carries out that row: the
 * message through the prompt, then an optional callback, then the row's log markers. Rows are
 * tried in order, so a row naming a base class hides any later row for a class derived from it. An
 * exception that no row matches is rethrown unchanged.
 */
#include "ferrymate/operations/failure_table.h"

#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/log_sink.h"
#include "ferrymate/listing/dir_not_found.h"
#include "ferrymate/operations/create_proc_exception.h"
#include "ferrymate/operations/prompt_interface.h"

namespace pf {
namespace {

// Taking the pointer form of dynamic_cast gives null instead of throwing, and it matches the class
// itself and any class derived from it.
template <typename Class> bool is(const std::exception& error) {
    return dynamic_cast<const Class*>(&error) != nullptr;
}

} // namespace

bool failureKindMatches(FailureKind kind, const std::exception& error) {
    switch (kind) {
    case FailureKind::CmdFileSystem:
        return is<CmdFileSystemException>(error);
    case FailureKind::CmdNotAvailable:
        return is<CmdNotAvailableException>(error);
    case FailureKind::CmdArgument:
        return is<CmdArgumentException>(error);
    case FailureKind::Cmd:
        return is<CmdException>(error);
    case FailureKind::CommOpen:
        return is<CommOpenException>(error);
    case FailureKind::CommTimeout:
        return is<CommTimeoutException>(error);
    case FailureKind::CommAbort:
        return is<CommAbortException>(error);
    case FailureKind::CommOutOfStep:
        return is<CommOutOfStepException>(error);
    case FailureKind::CommLineLost:
        return is<CommLineLostException>(error);
    case FailureKind::XUserBreak:
        return is<XUserBreak>(error);
    case FailureKind::XCANReceived:
        return is<XCANReceived>(error);
    case FailureKind::CommXModem:
        return is<CommXModemException>(error);
    case FailureKind::XFileOpenError:
        return is<XFileOpenError>(error);
    case FailureKind::CreateProc:
        return is<CreateProcException>(error);
    case FailureKind::DirNotFound:
        return is<EDirNotFound>(error);
    case FailureKind::Any:
        return true;
    }
    // Reached only for a FailureKind value outside the listed enumerators.
    return false;
}

std::optional<std::size_t> findFailureRow(FailureTable table, const std::exception& error) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (failureKindMatches(table[i].kind, error))
            return i;
    return std::nullopt;
}

std::string failureMessage(const FailureRow& row, const std::exception& error) {
    if (row.message.empty())
        return error.what();
    const auto* transfer = dynamic_cast<const CommXModemException*>(&error);
    // Only an XMODEM failure with a non-empty cause gets that cause appended. For example, row
    // text M and cause C give M, then CR LF CR LF, then C.
    if (!transfer || transfer->Cause().empty())
        return std::string(row.message);
    return std::string(row.message) + "\r\n\r\n" + transfer->Cause();
}

void applyFailureTable(FailureTable table, const std::exception_ptr& failure, Prompt& prompt,
                       const std::function<void()>& beforeMarkers) {
    try {
        // Rethrowing inside try lets the catch test the stored exception's type. An exception that
        // is not a std::exception passes straight through to the caller.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        const auto row = findFailureRow(table, error);
        if (!row)
            throw;
        if (!table[*row].silent)
            prompt.message(failureMessage(table[*row], error));
        // Runs after the message and before the markers, so anything it logs comes between them.
        if (beforeMarkers)
            beforeMarkers();
        for (const std::string_view marker : table[*row].markers)
            AppendLog(marker, clLogMarker);
    }
}

} // namespace pf
