/*
 * Compares two paths by the device and inode that stat() reports after following links.
 */
#include "entry/same_file.h"

#include <sys/stat.h>

namespace pf {

bool isSameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    // An empty path, or one that stat() cannot reach, gives false rather than a match.
    if (a.empty() || b.empty() || ::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) {
        return false;
    }
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace pf
