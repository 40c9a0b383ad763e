/*
 * Reads a cartridge area into a remote listing inside a CommandFrame whose failures are matched
 * against kAreaListingFailures. The listing is pointed at the frame's port before the read. The
 * read is files only, or files and free space, as `parts` chooses.
 */
#include "ferrymate/operations/area_listing_operation.h"

#include "ferrymate/operations/command_frame.h"
#include "ferrymate/operations/connection.h"
#include "ferrymate/operations/messages.h"

#include <array>

namespace pf {
namespace {

using namespace messages;

// The rows are caught in this order, so the Any row, last, takes only the failures that none of
// the specific kinds before it matched.
const std::array kAreaListingRows{
    FailureRow{FailureKind::Cmd, {}, {}},
    FailureRow{FailureKind::CommTimeout, kTimeout, {}},
    FailureRow{FailureKind::XCANReceived, kCanReceived, {kCanceledMarker, kAbortedMarker}},
    FailureRow{FailureKind::CommXModem, kXModemError, {kAbortedMarker}},
    FailureRow{FailureKind::Any, {}, {kAbortedMarker}},
};

} // namespace

const FailureTable kAreaListingFailures = kAreaListingRows;

bool ReadCartridgeArea(std::string_view area, RemoteFileListVector& listing, Connection& connection,
                       OperationHost& host, AreaParts parts) {
    CommandFrame frame(host, connection, kAreaListingFailures);
    if (!frame.ready())
        return false;
    // The listing reads through this port, so it must be set before Read or ReadFiles runs.
    listing.SetPort(&frame.port());
    return frame.run([&] {
        if (parts == AreaParts::FilesOnly)
            listing.ReadFiles(area);
        else
            listing.Read(area);
    });
}

} // namespace pf
