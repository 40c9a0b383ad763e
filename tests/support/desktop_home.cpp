/*
 * Points HOME and XDG_DATA_HOME into a temporary folder while the object lives; the constructor
 * saves the old values first and the destructor restores them.
 */
#include "tests/support/desktop_home.h"

#include <cstdlib>

namespace pf::test {
namespace {

// nullopt marks an unset variable, so restore unsets it again rather than setting it to an empty
// string.
std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

} // namespace

DesktopHome::DesktopHome()
    : m_work(m_root.path() / "work"), m_oldHome(variable("HOME")), m_oldDataHome(variable("XDG_DATA_HOME")) {
    // Only work is created here; the data folder stays absent until something writes into it.
    std::filesystem::create_directories(m_work);
    ::setenv("HOME", m_root.path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", dataFolder().c_str(), 1);
}

DesktopHome::~DesktopHome() {
    restore("HOME", m_oldHome);
    restore("XDG_DATA_HOME", m_oldDataHome);
}

std::filesystem::path DesktopHome::dataFolder() const {
    return m_root.path() / "data";
}

// A trash folder that does not exist yet gives an empty list rather than an error.
std::vector<std::string> DesktopHome::trashed() const {
    const std::filesystem::path files = dataFolder() / "Trash" / "files";
    std::error_code error;
    if (!std::filesystem::is_directory(files, error))
        return {};
    return namesIn(files);
}

} // namespace pf::test
