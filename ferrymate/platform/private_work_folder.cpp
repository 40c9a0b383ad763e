#include "ferrymate/platform/private_work_folder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

namespace pf {
namespace {

namespace fs = std::filesystem;

// Where temporary folders of this user belong.
fs::path temporaryRoot() {
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* value = std::getenv(variable);
        std::error_code error;
        if (value && *value == '/' && fs::is_directory(value, error))
            return value;
    }
    return "/tmp";
}

// The folder, removed when the process that made it ends (a forked child
// that exits leaves its parent's folder alone).
class WorkFolder {
  public:
    WorkFolder() {
        std::string pattern = (temporaryRoot() / "ferrymate-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(),
                                    "cannot make a working folder in " + temporaryRoot().string());
        m_path = pattern;
    }
    ~WorkFolder() {
        if (::getpid() != m_owner)
            return;
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const fs::path& path() const { return m_path; }

  private:
    fs::path m_path;
    pid_t m_owner = ::getpid();
};

} // namespace

const fs::path& PrivateWorkFolder() {
    static const WorkFolder folder;
    return folder.path();
}

} // namespace pf
