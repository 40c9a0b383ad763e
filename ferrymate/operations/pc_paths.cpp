/*
 * Builds PC paths by joining text, and normalizes lexically only where the text alone cannot name
 * the parent folder. It also vets entry names and turns cartridge names into PC names.
 */
#include "ferrymate/operations/pc_paths.h"

#include "ferrymate/operations/messages.h"
#include "ferrymate/platform/text_codec.h"

#include <filesystem>

namespace pf {
namespace {

// Only one trailing slash is removed. "/" becomes empty, and PcPathIn then turns that back into
// "/name".
std::string_view withoutTrailingSlash(std::string_view folder) {
    if (folder.ends_with('/'))
        folder.remove_suffix(1);
    return folder;
}

} // namespace

std::string PcPathIn(std::string_view folder, std::string_view name) {
    return std::string(withoutTrailingSlash(folder)) + "/" + std::string(name);
}

std::string PcParentFolder(std::string_view folder) {
    const std::string_view trimmed = withoutTrailingSlash(folder);
    // Both "/" and an empty folder end here and give the root.
    if (trimmed.empty())
        return "/";
    const std::size_t slash = trimmed.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1);
    // For "/work/sub", slash is 5 and the text up to "/work/" is kept. For "/work", slash is 0 and
    // "/" is kept.
    if (slash != std::string_view::npos && last != "." && last != "..")
        return std::string(trimmed.substr(0, slash + 1));
    // The text does not show the folder above: let ".." name it.
    std::string parent = (std::filesystem::path(trimmed) / "..").lexically_normal().string();
    if (!parent.ends_with('/'))
        parent += '/';
    return parent;
}

std::string PcFolderEntered(std::string_view folder, std::string_view name) {
    return name == ".." ? PcParentFolder(folder) : PcPathIn(folder, name);
}

std::optional<std::string> PcNameProblem(std::string_view name) {
    if (name.empty())
        return std::string(messages::kPcNameEmpty);
    if (name == "." || name == "..")
        return std::string(messages::kPcNameDots);
    if (name.find('/') != std::string_view::npos)
        return std::string(messages::kPcNameSlash);
    if (name.find('\0') != std::string_view::npos)
        return std::string(messages::kPcNameNul);
    return std::nullopt;
}

std::optional<std::string> PcNameForCartridgeFile(std::string_view cartridgeName) {
    std::string decoded = cp932ToUtf8(cartridgeName);
    // The check runs on the decoded UTF-8 text, which is the form that reaches the file system.
    // Adding ".vx" afterwards cannot bring in a slash or a NUL byte.
    if (PcNameProblem(decoded))
        return std::nullopt;
    return decoded + ".vx";
}

} // namespace pf
