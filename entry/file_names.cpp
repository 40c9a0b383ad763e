/*
 * Path helpers built on two positions: where the last component begins, after the last "/" or
 * "\\", and where its extension begins. Each public function cuts at one of these positions or
 * appends text.
 */
#include "entry/file_names.h"

namespace pf {
namespace {

// Where the last component of `path` begins.
std::size_t nameStart(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// Where the extension of the last component begins; npos without one.
std::size_t extensionStart(std::string_view path) {
    const auto dot = path.rfind('.');
    // A dot before the last separator belongs to a folder, so "v1.2/logo" has no extension. A dot
    // at the start of the component counts, so ".hidden" is all extension and cutAtLastDot gives
    // "".
    return dot != std::string_view::npos && dot >= nameStart(path) ? dot : std::string_view::npos;
}

} // namespace

std::string withDefaultExtension(std::string_view name, std::string_view extension) {
    std::string result(name);
    if (extensionStart(name) == std::string_view::npos) {
        result += extension;
    }
    return result;
}

std::string cutAtLastDot(std::string_view name) {
    return std::string(name.substr(0, extensionStart(name)));
}

std::string lastPathComponent(std::string_view path) {
    return std::string(path.substr(nameStart(path)));
}

std::string folderOf(std::string_view path) {
    return std::string(path.substr(0, nameStart(path)));
}

std::string replaceExtension(std::string_view path, std::string_view suffix) {
    return cutAtLastDot(path) + std::string(suffix);
}

} // namespace pf
