/*
 * Reads the folder's *.vx files by decoding each file's fixed-size entry header, and plans a sync
 * by comparing each entry with the area's listing record of the same name. An entry is kept only
 * when its name, total length, listed date, mode letters and description all match the listing;
 * otherwise it is sent. Names are matched byte for byte as Shift-JIS.
 */
#include "ferrymate/cli/sync_plan.h"

#include "entry/entry_header.h"
#include "entry/time_stamp.h"
#include "ferrymate/cli/listed_date.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <set>

namespace pf::ferry {
namespace {

namespace fs = std::filesystem;

// A header field's text: up to its first NUL.
template <std::size_t N> std::string fieldText(const std::array<char, N>& field) {
    // A field with no NUL uses all N bytes.
    const auto end = std::find(field.begin(), field.end(), '\0');
    return std::string(field.begin(), end);
}

// Both space and NUL count as padding, so a description padded either way compares equal to one
// without padding.
std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    return text;
}

std::optional<LocalEntry> readEntry(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<std::uint8_t, kEntryHeaderSize> header{};
    // A file that cannot be opened, or is shorter than the header, makes read fail and is treated
    // as not an entry.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
        return std::nullopt;
    const auto record = decodeEntryHeader(header);
    if (!record)
        return std::nullopt;
    return LocalEntry{file,
                      fieldText(record->name),
                      fieldText(record->info),
                      kEntryHeaderSize + std::uint64_t{record->size},
                      record->mode,
                      record->date};
}

} // namespace

std::vector<LocalEntry> ReadLocalEntries(const fs::path& folder, std::vector<fs::path>& notEntries) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& item : fs::directory_iterator(folder)) {
        std::error_code error;
        // The error_code overload makes a stat failure, such as a broken link, return false
        // instead of throwing, so such items are skipped.
        if (item.path().extension() == ".vx" && item.is_regular_file(error))
            files.push_back(item.path());
    }
    // Sorting makes the entry order, and so the send order, independent of the directory's own
    // order.
    std::sort(files.begin(), files.end());
    std::vector<LocalEntry> entries;
    for (const fs::path& file : files) {
        if (auto entry = readEntry(file))
            entries.push_back(std::move(*entry));
        else
            notEntries.push_back(file);
    }
    return entries;
}

bool ListedAsItIs(const FileInfo& listed, const LocalEntry& entry) {
    const auto date = ParseListedDate(listed.date);
    // The size is checked to be non-negative before the unsigned cast, so a listed size of -1
    // never matches. A listed date that fails to parse also means the entry is sent.
    return listed.name == entry.name && listed.size >= 0 &&
           static_cast<std::uint64_t>(listed.size) == entry.length && date &&
           *date == ListedDateOf(decodeTimeStamp(entry.stamp)) &&
           listed.attribute == modeLettersOf(entry.mode) &&
           withoutTrailingBlanks(listed.description) == withoutTrailingBlanks(entry.description);
}

SyncPlan PlanSync(std::vector<LocalEntry> entries, const std::vector<FileInfo>& listing, bool deleteOthers) {
    SyncPlan plan;
    std::set<std::string> names;
    for (LocalEntry& entry : entries) {
        names.insert(entry.name);
        // Only the first listed record with the name is compared. An entry absent from the listing
        // is sent.
        const auto listed = std::find_if(listing.begin(), listing.end(),
                                         [&](const FileInfo& record) { return record.name == entry.name; });
        (listed != listing.end() && ListedAsItIs(*listed, entry) ? plan.keep : plan.send)
            .push_back(std::move(entry));
    }
    // Removal is checked against every entry name read, whether kept or sent, so nothing planned
    // to be sent is also removed.
    if (deleteOthers)
        for (const FileInfo& record : listing)
            if (!names.contains(record.name))
                plan.remove.push_back(record);
    return plan;
}

} // namespace pf::ferry
