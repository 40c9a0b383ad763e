#include "ferrymate/operations/pc_paths.h"

#include "ferrymate/platform/text_codec.h"

namespace pf {

std::string PcPathIn(std::string_view folder, std::string_view name) {
    if (folder.ends_with('/'))
        folder.remove_suffix(1);
    return std::string(folder) + "/" + std::string(name);
}

std::optional<std::string> PcNameForCartridgeFile(std::string_view cartridgeName) {
    if (cartridgeName.empty() || cartridgeName == "." || cartridgeName == "..")
        return std::nullopt;
    const std::string decoded = cp932ToUtf8(cartridgeName);
    if (decoded.find_first_of(std::string_view("/\0", 2)) != std::string::npos)
        return std::nullopt;
    return decoded + ".vx";
}

} // namespace pf
