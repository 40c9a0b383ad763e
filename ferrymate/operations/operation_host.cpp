#include "ferrymate/operations/operation_host.h"

#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/prompt.h"

namespace pf {

bool OperationHost::askOverwrite(std::string_view) {
    return prompt().confirm(messages::kOverwrite);
}

} // namespace pf
