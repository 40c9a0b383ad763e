/*
 * Builds failure reasons from errno values. A fixed table pairs common errno values with Japanese
 * words, which are put before strerror's text. SystemReasonOfText works back from strerror's text
 * to an errno in the table.
 */
#include "ferrymate/platform/system_reason.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace pf {
namespace {

struct KnownReason {
    int errorNumber;
    const char* japanese;
};

constexpr std::array kKnownReasons{
    KnownReason{EEXIST, "同じ名前のものがあります"},
    KnownReason{ENOTEMPTY, "フォルダが空ではありません"},
    KnownReason{EACCES, "アクセスが許可されていません"},
    KnownReason{EPERM, "アクセスが許可されていません"},
    KnownReason{ENOSPC, "ディスクの空き容量が足りません"},
    KnownReason{EDQUOT, "ディスクの使用量の制限を超えます"},
    KnownReason{EROFS, "読み取り専用のファイルシステムです"},
    KnownReason{ENOENT, "見つかりません"},
    KnownReason{EBUSY, "使用中です"},
    KnownReason{ETXTBSY, "使用中です"},
};

} // namespace

std::string SystemReason(int errorNumber) {
    // strerror runs for every value, so a number that is not in the table still gives the system's
    // words.
    const std::string words = std::strerror(errorNumber);
    for (const KnownReason& known : kKnownReasons)
        if (known.errorNumber == errorNumber)
            return std::string(known.japanese) + ": " + words;
    return words;
}

std::string SystemReason(const std::error_code& error) {
    // Only the system and generic categories hold errno values. Codes of any other category have
    // numbers that mean something else, so they give their own message.
    if (error.category() == std::system_category() || error.category() == std::generic_category())
        return SystemReason(error.value());
    return error.message();
}

std::string SystemReasonOfText(std::string_view systemWords) {
    for (const KnownReason& known : kKnownReasons)
        if (systemWords == std::strerror(known.errorNumber))
            return SystemReason(known.errorNumber);
    return std::string(systemWords);
}

} // namespace pf
