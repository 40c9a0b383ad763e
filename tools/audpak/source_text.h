#pragma once
// The checks and messages around the zero byte that ends the text the
// compilers read. A file saved as UTF-16, where every other byte of plain
// text is zero, would otherwise give a silent, all but empty resource.

#include "tools/audpak/source_warnings.h"

#include <cstddef>
#include <string_view>

namespace audpak {

// Throws SourceError for a text that looks like UTF-16 (a byte-order mark,
// or a zero byte among its first two bytes): "<what> looks like UTF-16 and
// was not read; save it as UTF-8 or Shift-JIS". `what` names the source
// ("the score", "the instrument file").
void refuseUtf16(std::string_view text, std::string_view what);

// The warning of a compiler that stopped at a zero byte at `offset` before
// the end of `text`: the bytes after it are not read.
void warnZeroByteEnd(std::string_view text, std::size_t offset, std::string_view what,
                     SourceWarnings& warnings);

} // namespace audpak
