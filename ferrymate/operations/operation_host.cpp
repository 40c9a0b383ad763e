#include "ferrymate/operations/operation_host.h"

#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/prompt.h"

namespace pf {

bool OperationHost::askOverwrite(std::string_view cartridgeFile, std::string_view pcFile) {
    return prompt().confirm(messages::OverwriteQuestion(cartridgeFile, pcFile));
}

} // namespace pf
