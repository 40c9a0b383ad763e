/*
 * The failure table shared by the cartridge's commands: error replies, time-outs with their
 * message, and any other failure logged with the aborted marker.
 */
#include "ferrymate/operations/cartridge_command_failures.h"

#include "ferrymate/operations/messages.h"

#include <array>

namespace pf {
namespace {

using namespace messages;

const std::array kRows{
    FailureRow{FailureKind::Cmd, {}, {}},
    FailureRow{FailureKind::CommTimeout, kTimeout, {}},
    FailureRow{FailureKind::Any, {}, {kAbortedMarker}},
};

} // namespace

const FailureTable kCartridgeCommandFailures = kRows;

} // namespace pf
