#pragma once
// Where the kernel's views of the machine are mounted. The defaults are the
// real ones; a test points them at a folder it built.

#include <filesystem>

namespace pf {

struct SystemRoots {
    std::filesystem::path sys = "/sys";
    std::filesystem::path dev = "/dev";
    std::filesystem::path proc = "/proc";
};

} // namespace pf
