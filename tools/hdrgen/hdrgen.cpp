/*
 * Runs hdrgen. runHdrgen parses the arguments, and runJob carries out the chosen job. Any
 * pf::ToolError thrown along the way is printed, and the run then ends with exit code 1. Build
 * reads a config file and hands it to buildEntry. Wrap builds from plainFileConfig. List and Split
 * go to the lister and the splitter.
 */
#include "tools/hdrgen/hdrgen.h"

#include "entry/tool_message.h"
#include "tools/hdrgen/command_line.h"
#include "tools/hdrgen/entry_builder.h"
#include "tools/hdrgen/entry_lister.h"
#include "tools/hdrgen/entry_splitter.h"
#include "tools/hdrgen/help_text.h"
#include "tools/hdrgen/input_file.h"

#include <fstream>

namespace hdrgen {
namespace {

void buildFromConfig(const std::string& configPath, std::ostream& out) {
    // Only a regular file counts as a config: a folder would open but not
    // read, and a pipe would wait for a writer.
    InputFile::openOrThrow(configPath);
    // The InputFile opened above is discarded at once; the config is read through this separate
    // stream, which is checked again in case the open fails.
    std::ifstream in(configPath, std::ios::binary);
    if (!in) {
        throw pf::ToolError(pf::cannotOpen(configPath));
    }
    const ConfigReading reading = readEntryConfig(in, configPath);
    if (reading.error) {
        throw pf::ToolError(*reading.error);
    }
    // A read error inside the file ends readKey as an end of input would, so without this check a
    // partly read config would still be built.
    if (in.bad()) {
        pf::throwToolError("cannot read '%s'\r\n", configPath.c_str());
    }
    buildEntry(reading.config, configPath, out);
}

int runJob(const CommandLine& command, std::ostream& out) {
    switch (command.job) {
    case Job::Usage:
        if (!command.unknownOption.empty()) {
            out << pf::unknownOption(command.unknownOption);
        }
        out << kUsageText;
        // Usage exits with 1, naming the unknown option first when there is one.
        return 1;
    case Job::Help:
        out << kUsageText << kHelpText;
        return 0;
    case Job::Version:
        out << kVersionText;
        return 0;
    case Job::Build:
        buildFromConfig(command.file, out);
        return 0;
    case Job::Wrap:
        // The config path is empty for -f, as buildEntry expects.
        buildEntry(plainFileConfig(command.file), "", out);
        return 0;
    case Job::List:
        listEntryFile(command.file, out);
        return 0;
    case Job::Split:
        // Only Split can return 1 without throwing, when a part fails or the entry is truncated.
        return splitEntryFile(command.file, out);
    }
    // Reached only for a job value that no case handles.
    return 1;
}

} // namespace

int runHdrgen(const std::vector<std::string>& args, std::ostream& out) {
    try {
        // Only pf::ToolError is caught here; other exceptions pass out of runHdrgen.
        return runJob(parseCommandLine(args), out);
    } catch (const pf::ToolError& failure) {
        out << failure.what();
        return 1;
    }
}

} // namespace hdrgen
