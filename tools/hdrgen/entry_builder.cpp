#include "tools/hdrgen/entry_builder.h"

#include "entry/entry_header.h"
#include "entry/entry_name.h"
#include "entry/replacement_file.h"
#include "entry/resource_header.h"
#include "entry/same_file.h"
#include "entry/time_stamp.h"
#include "entry/tool_message.h"
#include "tools/hdrgen/copy_range.h"
#include "tools/hdrgen/input_file.h"

#include <vector>

namespace hdrgen {
namespace {

// One input of the entry, opened once when it is measured and copied from
// the same handle, so that what is copied is what was counted.
struct Part {
    std::string path;
    InputFile file;
    std::uint64_t length = 0; // bytes to copy
    std::uint64_t padded = 0; // bytes it takes in the entry
};

struct Layout {
    std::optional<Part> code;
    std::vector<Part> resources;
    std::uint64_t codeLength = 0;
    std::uint64_t resourceLength = 0;
};

Part measure(const std::string& path, bool pad) {
    Part part{path, InputFile::openOrExplain(path)};
    part.length = part.file.size();
    part.padded = pad ? pf::padToUnit(part.length) : part.length;
    return part;
}

// Opens and measures every input. An input that cannot be opened ends the
// build: an entry without it is not the entry the config describes.
Layout measureInputs(const EntryConfig& config) {
    Layout layout;
    const bool pad = !config.resources.empty();
    if (!config.source.empty()) {
        layout.code = measure(config.source, pad);
        layout.codeLength = layout.code->padded;
    }
    for (const std::string& path : config.resources) {
        layout.resources.push_back(measure(path, true));
        layout.resourceLength += layout.resources.back().padded;
    }
    return layout;
}

// A resource file listed twice, under one name or two, would be packed
// twice.
void refuseRepeatedResources(const std::vector<Part>& resources) {
    for (std::size_t i = 0; i < resources.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (!resources[i].file.isSameFileAs(resources[j].file)) {
                continue;
            }
            if (resources[i].path == resources[j].path) {
                pf::throwToolError("'%s' is listed twice as a resource\r\n", resources[i].path.c_str());
            }
            pf::throwToolError("'%s' and '%s' are one resource file listed twice\r\n",
                               resources[j].path.c_str(), resources[i].path.c_str());
        }
    }
}

// Copies one measured part and its padding; throws pf::ToolError on failure.
void copyPart(const Part& part, pf::ReplacementFile& output, const std::string& outputPath) {
    const CopyOutcome outcome = copyRange(part.file, 0, part.length, output);
    if (outcome.writeFailed || !output.writeZeros(part.padded - outcome.copied)) {
        throw pf::ToolError(pf::cannotWrite(outputPath));
    }
    if (outcome.copied != part.length) {
        pf::throwToolError("'%s' changed while it was copied; '%s' not written\r\n", part.path.c_str(),
                           outputPath.c_str());
    }
}

void writeData(const Layout& layout, pf::ReplacementFile& output, const std::string& outputPath) {
    if (layout.codeLength != 0) {
        copyPart(*layout.code, output, outputPath);
    }
    for (const Part& part : layout.resources) {
        copyPart(part, output, outputPath);
    }
}

// The output must not be one of the files the entry is made from: the
// entry would replace its own input.
void refuseOverwritingInputs(const EntryConfig& config, const std::string& configPath) {
    const auto refuse = [&](const std::string& input, const char* role) {
        if (pf::isSameFile(config.output, input)) {
            pf::throwToolError("'%s' would overwrite %s '%s'\r\n", config.output.c_str(), role,
                               input.c_str());
        }
    };
    refuse(configPath, "the config");
    refuse(config.source, "the code file");
    for (const std::string& resource : config.resources) {
        refuse(resource, "the resource");
    }
}

} // namespace

EntryConfig plainFileConfig(const std::string& file) {
    EntryConfig config;
    config.name = file;
    config.info = file;
    config.mode = pf::kDefaultEntryMode;
    config.source = file;
    config.output = file + ".vx";
    return config;
}

void buildEntry(const EntryConfig& config, const std::string& configPath, std::ostream& out) {
    refuseOverwritingInputs(config, configPath);
    const Layout layout = measureInputs(config);
    refuseRepeatedResources(layout.resources);
    const std::uint64_t total = layout.codeLength + layout.resourceLength;
    if (total == 0) {
        throw pf::ToolError("");
    }
    if (total > kMaxEntryDataBytes) {
        pf::throwToolError("'%s' would hold %llu data bytes, more than an entry can (%llu)\r\n",
                           config.output.c_str(), static_cast<unsigned long long>(total),
                           static_cast<unsigned long long>(kMaxEntryDataBytes));
    }
    const std::int32_t resourceOffset =
        layout.resourceLength != 0 ? static_cast<std::int32_t>(layout.codeLength) : pf::kNoResources;
    const pf::EntryName name = pf::entryNameOf(config.name);
    const auto record = pf::makeEntryRecord(name.field, config.info, config.mode, config.appid,
                                            static_cast<std::uint32_t>(total), resourceOffset,
                                            pf::encodeTimeStamp(pf::entryStampTime()));

    pf::ReplacementFile output(config.output);
    if (!output.open()) {
        throw pf::ToolError(pf::cannotOpen(config.output));
    }
    if (!output.write(pf::encodeEntryHeader(record))) {
        throw pf::ToolError(pf::cannotWrite(config.output));
    }
    writeData(layout, output, config.output);
    const std::uint64_t written = output.written();
    if (!output.commit()) {
        throw pf::ToolError(pf::cannotWrite(config.output));
    }
    if (name.trimmed) {
        out << pf::trimmedNameWarning(name);
    }
    out << pf::formatMessage("hdrgen: %s %lu bytes (%d blocks)\r\n", config.output.c_str(),
                             static_cast<unsigned long>(written), record.blocks + 1);
}

} // namespace hdrgen
