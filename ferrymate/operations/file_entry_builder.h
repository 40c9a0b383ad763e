#pragma once
// BuildFileEntry: wraps a PC file into a file entry by writing hdrgen's
// config file and running hdrgen as a child process.
//
// "config.cf" and "tmp.vx" live in the process's private working folder
// (rewritten by every wrapped file, removed when the process ends), so two
// programs sending at once never send each other's entries; hdrgen is the
// program of that name beside the running executable, as the build tree and
// an installed layout both place it.

#include <filesystem>
#include <string>

namespace pf {

struct SendInfo;

struct EntryBuilderSetup {
    std::filesystem::path workFolder; // where config.cf and tmp.vx go
    std::filesystem::path hdrgen;     // the program to run
};

// The process's private working folder (PrivateWorkFolder), and hdrgen
// beside the running program.
EntryBuilderSetup DefaultEntryBuilderSetup();

// The seven config lines, each "key : value" ended by CR LF: name, info,
// mode (decimal), source (the PC path; empty for a resource), output,
// resource, appid.
std::string EntryConfigText(const SendInfo& fields, const std::string& pcPath, bool isResource,
                            const std::string& outputPath);

// Writes the config, deletes the old output, runs hdrgen on the config in
// `pcFolder` and waits for it without a time limit (its exit code is not
// looked at: a failed build shows when the output is sent). Logs the config
// and output paths in black and returns the output path. Raises
// CreateProcException ("hdrgen" + "コマンドが実行できませんでした。") when
// hdrgen cannot be started, Exception when the config cannot be written.
std::string BuildFileEntry(const std::string& pcPath, bool isResource, const SendInfo& fields,
                           const std::string& pcFolder, const EntryBuilderSetup& setup);

} // namespace pf
