/*
 * Reads and sets the cartridge's clock inside one CommandFrame. The "date" reply is parsed, and
 * the dialog shows its labels and its distance from request.pcNow. After OK, the chosen value is
 * checked and sent with CmdSetDate. ClockResult records what was read and what was set, and
 * `failed` holds the negation of the frame's run result.
 */
#include "ferrymate/operations/clock_operation.h"

#include "ferrymate/link/command_set.h"
#include "ferrymate/operations/cartridge_command_failures.h"
#include "ferrymate/operations/cartridge_dialogs.h"
#include "ferrymate/operations/clock_difference.h"
#include "ferrymate/operations/clock_reply.h"
#include "ferrymate/operations/command_frame.h"

#include <ctime>
#include <stdexcept>

namespace pf {

const FailureTable& kClockFailures = kCartridgeCommandFailures;

ClockValue LocalClockNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r converts to local time and fills `local`.
    localtime_r(&now, &local);
    return {static_cast<std::uint16_t>(local.tm_year + 1900), static_cast<std::uint16_t>(local.tm_mon + 1),
            static_cast<std::uint16_t>(local.tm_mday), static_cast<std::uint16_t>(local.tm_hour),
            static_cast<std::uint16_t>(local.tm_min),
            // a leap second reads as the last second of its minute
            static_cast<std::uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec)};
}

ClockResult SetCartridgeClock(const ClockRequest& request, Connection& connection, OperationHost& host,
                              CartridgeDialogs& dialogs) {
    ClockResult result;
    CommandFrame frame(host, connection, kClockFailures);
    // Not ready: the result has no reading, no setting and `failed` false.
    if (!frame.ready())
        return result;
    result.failed = !frame.run([&] {
        ReplyList replies;
        CmdDate(frame.port(), &replies);
        // A reply that is not a valid date and time throws here, before any dialog is shown.
        const ClockValue reading = ParseClockReply(replies);
        result.reading = reading;
        const ClockShown shown{DateLabel(reading), TimeLabel(reading),
                               ClockDifferenceText(reading, request.pcNow())};
        ClockValue chosen;
        // Cancel returns from the lambda normally, so `set` stays empty and `failed` stays false.
        if (!dialogs.askClock(shown, chosen))
            return;
        if (!IsCalendarDate(chosen) || !IsTimeOfDay(chosen))
            throw std::invalid_argument("設定する日付または時刻が正しくありません。");
        CmdSetDate(frame.port(), ClockSettingText(chosen));
        // Recorded only after CmdSetDate has returned.
        result.set = chosen;
    });
    return result;
}

} // namespace pf
