#pragma once
// A temporary home for one test: HOME and XDG_DATA_HOME point into it while
// the object lives, so the desktop's trash is the test's own. The data
// folder does not exist yet, as on a fresh account; the folder `work` is on
// the same volume as the trash (the desktop trashes an entry into the trash
// of its own volume). The environment is restored and everything removed
// afterwards.

#include "tests/support/temp_folder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pf::test {

class DesktopHome {
  public:
    DesktopHome();
    ~DesktopHome();
    DesktopHome(const DesktopHome&) = delete;
    DesktopHome& operator=(const DesktopHome&) = delete;

    // The folder for the test's files.
    const std::filesystem::path& work() const { return m_work; }
    std::string operator/(const std::string& name) const { return (m_work / name).string(); }
    // XDG_DATA_HOME.
    std::filesystem::path dataFolder() const;
    // The names of the entries in the trash, sorted.
    std::vector<std::string> trashed() const;

  private:
    TempFolder m_root;
    std::filesystem::path m_work;
    std::optional<std::string> m_oldHome;
    std::optional<std::string> m_oldDataHome;
};

} // namespace pf::test
