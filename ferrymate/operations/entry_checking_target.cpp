/*
 * Wraps another receive target and checks each block against the lengths a file entry must have
 * before passing it on. The first block is decoded as an entry header, which sets the length
 * expected by the header. Every block adds to the running total, and that total is compared with
 * each expected length. A refusal stores its cause, which makes RefusedData true and replaces the
 * inner target's failure cause.
 */
#include "ferrymate/operations/entry_checking_target.h"

#include "entry/entry_header.h"

namespace pf {
namespace {

std::uint64_t roundedToBlocks(std::uint64_t length) {
    // Rounds up to whole blocks because the last block carries filler. A length that is already a
    // multiple of kBlockSize stays as it is.
    return (length + kBlockSize - 1) / kBlockSize * kBlockSize;
}

std::string bytes(std::uint64_t count) {
    return std::to_string(count) + " バイト";
}

} // namespace

EntryCheckingTarget::EntryCheckingTarget(ReceiveTarget& inner, std::optional<std::uint64_t> listedLength)
    : m_inner(inner) {
    if (listedLength)
        m_byListing = Expected{*listedLength, "一覧"};
}

bool EntryCheckingTarget::refuse(std::string cause) {
    m_refusal = std::move(cause);
    return false;
}

std::optional<std::string> EntryCheckingTarget::overrun(const Expected& expected) const {
    // Filler inside the entry's last block is allowed; only bytes past that block count as an
    // overrun.
    if (m_received <= roundedToBlocks(expected.length))
        return std::nullopt;
    return std::string("受信したデータが、") + expected.by + "の示す長さ (" + bytes(expected.length) +
           ") を超えました。";
}

std::optional<std::string> EntryCheckingTarget::shortfall(const Expected& expected) const {
    if (m_received >= expected.length)
        return std::nullopt;
    return "受信したデータ (" + bytes(m_received) + ") は、" + expected.by + "の示す長さ (" +
           bytes(expected.length) + ") に足りません。";
}

bool EntryCheckingTarget::Write(std::span<const std::uint8_t> block) {
    // m_received is zero only before any block has been counted, so only the first block is read
    // as a header.
    if (m_received == 0) {
        const auto record = decodeEntryHeader(block);
        if (!record)
            return refuse(
                "受信したデータはファイルエントリではありません (先頭が \"#!ws\" ではありません)。");
        m_byHeader = Expected{kEntryHeaderSize + std::uint64_t{record->size}, "エントリのヘッダ"};
    }
    m_received += block.size();
    // The header's length is checked before the listing's, so when both are exceeded the cause
    // names the header.
    for (const auto& expected : {m_byHeader, m_byListing})
        if (expected)
            if (auto problem = overrun(*expected))
                return refuse(std::move(*problem));
    return m_inner.Write(block);
}

bool EntryCheckingTarget::Finish() {
    if (m_received == 0)
        return refuse("ブロックが一つも届かないまま転送が終わりました。");
    for (const auto& expected : {m_byHeader, m_byListing})
        if (expected)
            if (auto problem = shortfall(*expected))
                return refuse(std::move(*problem));
    return m_inner.Finish();
}

std::string EntryCheckingTarget::FailureCause() const {
    return m_refusal.empty() ? m_inner.FailureCause() : m_refusal;
}

} // namespace pf
