/*
 * Creates one folder in a PC folder: the typed name is checked first and mkdir is tried only if it
 * passes, so a bad name and a system refusal end in the same failure message.
 */
#include "ferrymate/operations/pc_create_folder_operation.h"

#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/pc_paths.h"
#include "ferrymate/operations/prompt_interface.h"
#include "ferrymate/platform/system_reason.h"

#include <cerrno>
#include <sys/stat.h>

namespace pf {

bool CreatePcFolder(std::string_view folder, std::string_view name, Prompt& prompt) {
    if (name.empty())
        return false;
    // This stays empty only when the name passed and mkdir succeeded. The 0777 mode is still
    // narrowed by the process umask.
    std::string reason;
    if (auto problem = PcNameProblem(name))
        reason = *problem;
    else if (::mkdir(PcPathIn(folder, name).c_str(), 0777) != 0)
        reason = SystemReason(errno);
    if (reason.empty())
        return true;
    prompt.message(messages::CreateFolderFailed(name, reason));
    return false;
}

} // namespace pf
