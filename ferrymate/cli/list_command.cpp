/*
 * Implements ls for one area. The operand, or the global default area, names it, and
 * ReadCartridgeArea fills a file listing after a successful connect. --json writes "entries" (with
 * the area-qualified path and an ISO date), the older "files" form, and "free". Text mode prints
 * an aligned table with a count and free-space footer. All cartridge text is CP932 and is
 * converted to UTF-8 before use.
 */
#include "ferrymate/cli/commands.h"
#include "ferrymate/cli/json_text.h"
#include "ferrymate/cli/listed_date.h"
#include "ferrymate/cli/table_text.h"
#include "ferrymate/cli/usage_error.h"
#include "ferrymate/operations/area_listing_operation.h"
#include "ferrymate/platform/text_codec.h"

namespace pf::ferry {
namespace {

// An entry of "entries": the date in ISO 8601 (null when the cartridge's
// text is no date).
std::string entryJson(const FileInfo& record, const std::string& area) {
    // A date that does not parse gives JSON null instead of failing the whole listing.
    const auto date = ParseListedDate(record.date);
    return JsonObject({{"name", JsonString(cp932ToUtf8(record.name))},
                       {"path", JsonString(cp932ToUtf8(area + "/" + record.name))},
                       {"size", std::to_string(record.size)},
                       {"mode", JsonString(cp932ToUtf8(record.attribute))},
                       {"date", date ? JsonString(IsoText(*date)) : "null"},
                       {"description", JsonString(cp932ToUtf8(record.description))}});
}

// An entry of "files", as ferry 1.0 gave it (the date as the cartridge
// wrote it), kept for the scripts written for it.
std::string recordJson(const FileInfo& record) {
    return JsonObject({{"name", JsonString(cp932ToUtf8(record.name))},
                       {"size", std::to_string(record.size)},
                       {"mode", JsonString(cp932ToUtf8(record.attribute))},
                       {"date", JsonString(cp932ToUtf8(record.date))},
                       {"description", JsonString(cp932ToUtf8(record.description))}});
}

// A cartridge's text as a table cell: control bytes (which a terminal would
// act on) made visible.
std::string cell(const std::string& cartridgeText) {
    // Conversion happens first, so VisibleName works on UTF-8 text.
    return VisibleName(cp932ToUtf8(cartridgeText));
}

std::string listingTable(const RemoteFileListVector& listing, const std::string& area) {
    std::vector<std::vector<std::string>> rows{{"NAME", "SIZE", "MODE", "DATE", "DESCRIPTION"}};
    for (const FileInfo& record : listing)
        rows.push_back({cell(record.name), std::to_string(record.size), cell(record.attribute),
                        cell(record.date), cell(record.description)});
    // The footer singular applies only to exactly one file. For example, 3 files in rom0 with 1024
    // free ends "3 files, 1024 bytes free in rom0".
    return FormatTable(rows, {false, true, false, false, false}) + std::to_string(listing.size()) +
           (listing.size() == 1 ? " file, " : " files, ") + std::to_string(listing.FreeSpace()) +
           " bytes free in " + area + "\n";
}

} // namespace

void RunList(CommandContext& context) {
    const auto& operands = context.invocation.operands;
    std::string area = context.invocation.global.area;
    if (!operands.empty()) {
        // AreaPath validates the operand; a value it rejects is a usage error that names the
        // operand.
        const auto given = AreaPath(operands.front());
        if (!given)
            throw UsageError("ls: \"" + operands.front() + "\" is not rom0 or ram0");
        area = *given;
    }
    RemoteFileListVector listing;
    // Becomes true only after a successful read, which separates "free": null and no text output
    // from a genuinely empty area.
    bool read = false;
    if (context.session.connect()) {
        context.host.setSubject("ls " + area);
        read = ReadCartridgeArea(area, listing, context.session.connection(), context.host);
    }
    if (context.json()) {
        std::vector<std::string> entries;
        std::vector<std::string> files;
        for (const FileInfo& record : listing) {
            entries.push_back(entryJson(record, area));
            files.push_back(recordJson(record));
        }
        // When the read failed, "entries" and "files" are empty arrays and "free" is null.
        WriteJsonResult(context, {{"area", JsonString(area)},
                                  {"entries", JsonArray(entries)},
                                  {"free", read ? std::to_string(listing.FreeSpace()) : "null"},
                                  {"files", JsonArray(files)}});
    } else if (read) {
        WriteOutput(listingTable(listing, area));
    }
}

} // namespace pf::ferry
