#pragma once
// The process's own working folder, for files it makes to hand to another
// program (hdrgen's config and the entry it builds). Made on first use by
// mkdtemp, mode 0700, as "ferrymate-XXXXXX" in $XDG_RUNTIME_DIR, else
// $TMPDIR, else /tmp; removed with what it holds when the process ends
// normally. Two windows, or two runs of ferry, never share one.

#include <filesystem>

namespace pf {

// The folder, made when first asked for. Raises std::system_error when it
// cannot be made.
const std::filesystem::path& PrivateWorkFolder();

} // namespace pf
