/*
 * Checks a source for UTF-16 before a compiler reads it, and words the warning for a zero byte
 * that ends the text early.
 */
#include "tools/audpak/source_text.h"

#include "tools/audpak/source_error.h"

namespace audpak {

void refuseUtf16(std::string_view text, std::string_view what) {
    const bool byteOrderMark = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
    // A text of two or more bytes with a zero in either of its first two bytes is taken as UTF-16,
    // since plain text saved that way has one.
    const bool zeroAtStart = text.size() >= 2 && (text[0] == '\0' || text[1] == '\0');
    if (byteOrderMark || zeroAtStart) {
        throw SourceError::wholeSource(std::string(what) +
                                       " looks like UTF-16 and was not read; save it as UTF-8 or Shift-JIS");
    }
}

void warnZeroByteEnd(std::string_view text, std::size_t offset, std::string_view what,
                     SourceWarnings& warnings) {
    // The offset must lie inside the text: with 10 bytes and the zero at 6, 3 bytes are left after
    // it.
    const std::size_t after = text.size() - offset - 1;
    const std::string rest =
        after == 1 ? "the byte after it is" : "the " + std::to_string(after) + " bytes after it are";
    warnings.add(SourcePlace::at(text, offset),
                 "a zero byte ends " + std::string(what) + " here; " + rest + " not read");
}

} // namespace audpak
