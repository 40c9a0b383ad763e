/*
 * Checks that SystemReason gives a Japanese phrase, a colon and the system's message for common
 * errors, and the system message alone for others. The same result must come from an errno, an
 * error_code or the message text.
 */
#include "ferrymate/platform/system_reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace pf {
namespace {

struct ReasonCase {
    int errorNumber;
    const char* japanese; // null: the system's words alone
};

TEST(SystemReason, CommonCasesInJapaneseFollowedByTheSystemsWords) {
    const ReasonCase cases[] = {
        {EEXIST, "同じ名前のものがあります"},
        {EACCES, "アクセスが許可されていません"},
        {EPERM, "アクセスが許可されていません"},
        {ENOSPC, "ディスクの空き容量が足りません"},
        {EROFS, "読み取り専用のファイルシステムです"},
        {ENOENT, "見つかりません"},
        {EBUSY, "使用中です"},
        {ETXTBSY, "使用中です"},
        {ENOTEMPTY, "フォルダが空ではありません"},
        {EXDEV, nullptr},
        {EIO, nullptr},
    };
    for (const ReasonCase& c : cases) {
        const std::string words = std::strerror(c.errorNumber);
        const std::string expected = c.japanese ? std::string(c.japanese) + ": " + words : words;
        EXPECT_EQ(SystemReason(c.errorNumber), expected) << c.errorNumber;
        // Codes built in the system category and in the generic category from the same number must
        // agree.
        EXPECT_EQ(SystemReason(std::error_code(c.errorNumber, std::system_category())), expected);
        EXPECT_EQ(SystemReason(std::make_error_code(static_cast<std::errc>(c.errorNumber))), expected);
        // From the message text alone, the same phrase must be found again.
        EXPECT_EQ(SystemReasonOfText(words), expected);
    }
    // A code outside the system's categories keeps its own message unchanged.
    EXPECT_EQ(SystemReason(std::make_error_code(std::io_errc::stream)),
              std::make_error_code(std::io_errc::stream).message());
    EXPECT_EQ(SystemReasonOfText("Unknown error"), "Unknown error");
}

} // namespace
} // namespace pf
