/*
 * Prefills the send dialog's record from a PC file's record and measures texts in Shift-JIS bytes;
 * both prefill entry points share one helper and differ only in the resource field, and sizes
 * appear both raw (use text) and rounded to 128-byte blocks (size text).
 */
#include "ferrymate/operations/send_info.h"

#include "ferrymate/listing/byte_size_text.h"
#include "ferrymate/platform/cp932_cut.h"
#include "ferrymate/platform/text_codec.h"

namespace pf {
namespace {

void prefillCommon(SendInfo& fields, const FileInfo& record) {
    fields.nameProblem.clear();
    const std::optional<std::string> encoded = utf8ToCp932(record.name);
    if (encoded) {
        fields.name = std::string(cutCp932(*encoded, kSendNameLimit));
    } else {
        fields.name.clear();
        fields.nameProblem = "ファイル名「" + record.name +
                             "」にはカートリッジで使えない文字があります。名前と説明を入力してください。";
    }
    // The description starts as the cut name, so it is empty when the name had no Shift-JIS
    // spelling.
    fields.info = fields.name;
    fields.executable = false;
    fields.writable = true;
    fields.readable = true;
    fields.mmapForbidden = false;
    fields.indirectLibrary = false;
    fields.streamDevice = false;
    fields.useText = formatGroupedNumber(record.size);
    fields.sizeText = EntrySizeText(record.size);
}

} // namespace

int ModeBits(const SendInfo& fields) {
    // Each box has its own bit, so the sum equals a bitwise or; the prefilled defaults (writable
    // and readable) give 6.
    return (fields.executable ? 0x01 : 0) + (fields.writable ? 0x02 : 0) + (fields.readable ? 0x04 : 0) +
           (fields.mmapForbidden ? 0x08 : 0) + (fields.streamDevice ? 0x10 : 0) +
           (fields.indirectLibrary ? 0x20 : 0);
}

void PrefillForPlainFile(SendInfo& fields, const FileInfo& record) {
    prefillCommon(fields, record);
    fields.resource.clear();
}

void PrefillForResource(SendInfo& fields, const FileInfo& record) {
    prefillCommon(fields, record);
    fields.resource = record.name;
}

std::string EntrySizeText(std::int64_t size) {
    // Adding 255 rounds up to whole 128-byte blocks and adds one block for the header: 1,000 bytes
    // gives 1,255 / 128 = 9 blocks, shown as 1,152.
    const std::int64_t blocks = (static_cast<std::int64_t>(size) + 255) / 128;
    return formatGroupedNumber(blocks * 128) + " (" + formatGroupedNumber(blocks) + " blocks)";
}

std::optional<std::size_t> ShiftJisLength(std::string_view typed) {
    const std::optional<std::string> encoded = utf8ToCp932(typed);
    if (!encoded)
        return std::nullopt;
    return encoded->size();
}

bool FitsTypingLimit(std::string_view typed, std::size_t limit) {
    const std::optional<std::size_t> length = ShiftJisLength(typed);
    return length && *length <= limit;
}

} // namespace pf
