/*
 * Makes a uniquely named folder under a parent, deletes it with all its contents on destruction,
 * and lists a folder's entry names in sorted order.
 */
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace pf::test {

TempFolder::TempFolder() : TempFolder(std::filesystem::temp_directory_path()) {}

TempFolder::TempFolder(const std::filesystem::path& parent) {
    // mkdtemp rewrites the trailing XXXXXX in place, so the string must be writable and afterwards
    // holds the created path.
    std::string pattern = (parent / "pf-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    m_path = pattern;
}

TempFolder::~TempFolder() {
    // Taking the error code keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration order is unspecified; sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace pf::test
