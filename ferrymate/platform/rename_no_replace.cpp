/*
 * Renames with the kernel's RENAME_NOREPLACE, and falls back to a look-then-rename only where the
 * file system refuses that flag (EINVAL or ENOSYS).
 */
#include "ferrymate/platform/rename_no_replace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace pf {
namespace {

std::error_code lastError() {
    return {errno, std::system_category()};
}

// For file systems without RENAME_NOREPLACE.
std::error_code renameUnlessTaken(const std::string& from, const std::string& to) {
    struct stat existing {};
    // lstat is used rather than stat, so a dangling link at the target also counts as taken.
    if (::lstat(to.c_str(), &existing) == 0)
        return std::make_error_code(std::errc::file_exists);
    // A failure other than absence, such as EACCES, is returned and no rename is tried.
    if (errno != ENOENT)
        return lastError();
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return lastError();
    return {};
}

} // namespace

std::error_code RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno == EINVAL || errno == ENOSYS)
        return renameUnlessTaken(from, to);
    return lastError();
}

} // namespace pf
