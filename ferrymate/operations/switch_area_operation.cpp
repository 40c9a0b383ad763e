#include "ferrymate/operations/switch_area_operation.h"

#include "ferrymate/operations/command_frame.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/operation_host.h"

#include <array>

namespace pf {
namespace {

const std::array kRows{
    FailureRow{FailureKind::Cmd, {}, {}},
    FailureRow{FailureKind::CommTimeout, messages::kTimeout, {}},
};

} // namespace

const FailureTable kSwitchAreaFailures = kRows;

bool SwitchArea(Connection& connection, OperationHost& host) {
    CommandFrame frame(host, connection, kSwitchAreaFailures);
    if (!frame.ready())
        return false;
    return frame.run([&] { host.refreshPane(Pane::Remote); });
}

} // namespace pf
