/*
 * Classifies reply lines against the shell's fixed codes, by exact match or, for lines that
 * transfer bytes ran into, by their ending.
 */
#include "ferrymate/link/reply_codes.h"

#include <algorithm>
#include <array>

namespace pf {

namespace {

constexpr std::array kFinal{kReplyOk,     kReplyNotImplemented, kReplyNotAvailable,   kReplyLocalError,
                            kReplyFsFull, kReplySyntaxError,    kReplyTransferAborted};

} // namespace

bool IsFinalReply(std::string_view line) {
    return std::find(kFinal.begin(), kFinal.end(), line) != kFinal.end();
}

std::string_view FinalReplyEnding(std::string_view line) {
    // Codes are tried in kFinal order and the first match wins, so stray NAK bytes followed by
    // "200 OK" yield "200 OK".
    for (std::string_view code : kFinal)
        if (line.ends_with(code))
            return code;
    return {};
}

bool IsTransferReply(std::string_view line) {
    return line == kReplyStarting || line == kReplyFurtherInfo;
}

} // namespace pf
