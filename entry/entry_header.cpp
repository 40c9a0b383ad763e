/*
 * Converts a file entry's 128-byte header to and from an EntryRecord. encodeEntryHeader writes the
 * magic, 0xFF filler up to byte 64, and the record fields little-endian at fixed offsets;
 * decodeEntryHeader checks the size and magic, then reads the same offsets back. makeEntryRecord
 * builds a record, cutting name and info to their fields and deriving blocks from size. The
 * remaining functions read a record: the code length, whether the resource offset is in bounds,
 * the name and info as text, and two spellings of the mode bits.
 */
#include "entry/entry_header.h"

#include "entry/byte_order.h"

#include <algorithm>

namespace pf {
namespace {

// Offsets inside the 128-byte header.
constexpr std::size_t kNameAt = 64;
// The name fills bytes 64 to 79 and the info bytes 80 to 103.
constexpr std::size_t kInfoAt = 80;
constexpr std::size_t kReservedAt = 104;
constexpr std::size_t kSizeAt = 108;
constexpr std::size_t kBlocksAt = 112;
constexpr std::size_t kModeAt = 114;
constexpr std::size_t kDateAt = 116;
constexpr std::size_t kAppidAt = 120;
constexpr std::size_t kResourceOffsetAt = 124;

// Zero-fills the field and then copies at most N bytes, so a text of N bytes or more leaves no
// terminating zero.
template <std::size_t N> void copyCut(std::array<char, N>& field, std::string_view text) {
    field.fill('\0');
    std::copy_n(text.begin(), std::min(text.size(), N), field.begin());
}

// Reads up to the first zero byte, or the whole field when it has none.
template <std::size_t N> std::string textOf(const std::array<char, N>& field) {
    const auto end = std::find(field.begin(), field.end(), '\0');
    return std::string(field.begin(), end);
}

} // namespace

std::uint16_t blockCount(std::uint32_t size) {
    // Rounds up in 64 bits so that adding 127 cannot overflow; for example, 129 bytes give 2
    // blocks and 0 bytes give 0. The cast keeps only the low 16 bits when there are more than
    // 65535 blocks.
    return static_cast<std::uint16_t>((static_cast<std::uint64_t>(size) + kBlockSize - 1) / kBlockSize);
}

EntryRecord makeEntryRecord(std::string_view name, std::string_view info, std::uint16_t mode,
                            std::int32_t appid, std::uint32_t size, std::int32_t resourceOffset,
                            std::uint32_t date) {
    EntryRecord r;
    copyCut(r.name, name);
    copyCut(r.info, info);
    r.mode = mode;
    r.appid = appid;
    r.size = size;
    r.blocks = blockCount(size);
    r.resourceOffset = resourceOffset;
    r.date = date;
    return r;
}

std::array<std::uint8_t, kEntryHeaderSize> encodeEntryHeader(const EntryRecord& r) {
    std::array<std::uint8_t, kEntryHeaderSize> h{};
    std::copy(kEntryMagic.begin(), kEntryMagic.end(), h.begin());
    std::fill(h.begin() + kEntryMagic.size(), h.begin() + kEntryRecordOffset, 0xFF);
    std::copy(r.name.begin(), r.name.end(), h.begin() + kNameAt);
    std::copy(r.info.begin(), r.info.end(), h.begin() + kInfoAt);
    putLe32(&h[kReservedAt], r.reserved);
    putLe32(&h[kSizeAt], r.size);
    putLe16(&h[kBlocksAt], r.blocks);
    putLe16(&h[kModeAt], r.mode);
    putLe32(&h[kDateAt], r.date);
    // Signed fields are stored as their two's-complement bit pattern, so -1 is written as FF FF FF
    // FF.
    putLe32(&h[kAppidAt], static_cast<std::uint32_t>(r.appid));
    putLe32(&h[kResourceOffsetAt], static_cast<std::uint32_t>(r.resourceOffset));
    return h;
}

bool hasEntryMagic(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kEntryMagic.size() &&
           std::equal(kEntryMagic.begin(), kEntryMagic.end(), bytes.begin());
}

std::string modeLettersOf(std::uint16_t mode) {
    // Every letter starts as "-" and is kept only for a set bit; for example, mode 6 sets bits 1
    // and 2 and gives "-wr-----".
    std::string text(kModeLetters.size(), '-');
    for (std::size_t bit = 0; bit < text.size(); ++bit)
        if (mode & (1u << bit))
            text[bit] = kModeLetters[bit];
    return text;
}

std::optional<EntryRecord> decodeEntryHeader(std::span<const std::uint8_t> h) {
    if (h.size() < kEntryHeaderSize || !hasEntryMagic(h)) {
        return std::nullopt;
    }
    EntryRecord r;
    std::copy_n(h.begin() + kNameAt, kEntryNameSize, r.name.begin());
    std::copy_n(h.begin() + kInfoAt, kEntryInfoSize, r.info.begin());
    r.reserved = getLe32(&h[kReservedAt]);
    r.size = getLe32(&h[kSizeAt]);
    r.blocks = getLe16(&h[kBlocksAt]);
    r.mode = getLe16(&h[kModeAt]);
    r.date = getLe32(&h[kDateAt]);
    r.appid = static_cast<std::int32_t>(getLe32(&h[kAppidAt]));
    r.resourceOffset = static_cast<std::int32_t>(getLe32(&h[kResourceOffsetAt]));
    return r;
}

std::uint32_t codeLength(const EntryRecord& r) {
    // For example, with size 1000 and resourceOffset 600, the code is 600 bytes.
    return r.resourceOffset == kNoResources ? r.size : static_cast<std::uint32_t>(r.resourceOffset);
}

bool resourceOffsetInside(const EntryRecord& record) {
    // An offset equal to size counts as inside, leaving an empty resource part; any negative value
    // other than -1 is outside.
    return record.resourceOffset == kNoResources ||
           (record.resourceOffset >= 0 && static_cast<std::uint32_t>(record.resourceOffset) <= record.size);
}

std::string recordName(const EntryRecord& r) {
    return textOf(r.name);
}

std::string recordInfo(const EntryRecord& r) {
    return textOf(r.info);
}

// Unlike modeLettersOf, clear bits are left out, so mode 6 gives "wr".
std::string modeLetterString(std::uint16_t mode) {
    std::string letters;
    for (std::size_t bit = 0; bit < kModeLetters.size(); ++bit) {
        if (mode & (1u << bit)) {
            letters += kModeLetters[bit];
        }
    }
    return letters;
}

} // namespace pf
