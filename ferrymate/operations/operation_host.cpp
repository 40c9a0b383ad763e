/*
 * Default bodies of the host's overridable questions and warning: each builds its text from
 * messages.h and passes it to prompt().
 */
#include "ferrymate/operations/operation_host.h"

#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/prompt_interface.h"

namespace pf {

bool OperationHost::askOverwrite(std::string_view cartridgeFile, std::string_view pcFile) {
    return prompt().confirm(messages::OverwriteQuestion(cartridgeFile, pcFile));
}

bool OperationHost::askReplaceInPlace(std::string_view name, std::uint64_t needed, std::uint64_t free) {
    return prompt().confirm(messages::ReplaceInPlaceQuestion(name, needed, free));
}

// Without an override no image is chosen, so an OS transfer stops before any port is opened.
std::optional<std::filesystem::path> OperationHost::chooseImage(OsTransfer) {
    return std::nullopt;
}

void OperationHost::warn(std::string_view text) {
    prompt().message(text);
}

} // namespace pf
