#pragma once
// Whether two paths name the same file: the same device and inode, however
// they are spelt ("./a", "dir/../a") and through symbolic or hard links.
// The console tools use it so that an output never replaces one of the
// inputs it is made from.

#include <string>

namespace pf {

// True when both paths exist and lead (links followed) to the same file.
bool isSameFile(const std::string& a, const std::string& b);

} // namespace pf
