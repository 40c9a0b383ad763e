// Feeds arbitrary bytes as the reply lines of the greeting to the reader of
// the cartridge's information text; what it takes must be a run of the
// reply's own lines ahead of its last two.

#include "fuzz/reply_lines.h"

#include "ferrymate/operations/greeting_reply.h"
#include "ferrymate/operations/reply_format_error.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = replyLines(data, size);
    std::vector<std::string> text;
    try {
        text = pf::CartridgeInformationLines(lines);
    } catch (const pf::ReplyFormatError&) {
        return 0;
    }
    if (text.empty())
        return 0;
    if (text.size() + 3 > lines.size() ||
        std::search(lines.begin(), lines.end() - 2, text.begin(), text.end()) == lines.end() - 2)
        __builtin_trap();
    return 0;
}
