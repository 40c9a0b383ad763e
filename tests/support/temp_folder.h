#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <filesystem>
#include <string>
#include <vector>

namespace pf::test {

class TempFolder {
  public:
    TempFolder();
    // A fresh folder in `parent` (another file system, say).
    explicit TempFolder(const std::filesystem::path& parent);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

  private:
    std::filesystem::path m_path;
};

// The names in `folder` (not below it), sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

} // namespace pf::test
