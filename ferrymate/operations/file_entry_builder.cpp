/*
 * Turns a PC file into a file entry by writing a CR LF config for hdrgen into a work folder and
 * running hdrgen as a child process. BuildFileEntry writes the config, removes any earlier output,
 * starts hdrgen with its standard streams on /dev/null in the PC folder, waits for it, and logs
 * both paths. The caller then sends the file at the returned path; hdrgen's exit code is never
 * read, so a failed build shows only in that file.
 */
#include "ferrymate/operations/file_entry_builder.h"

#include "ferrymate/link/log_sink.h"
#include "ferrymate/operations/create_proc_exception.h"
#include "ferrymate/operations/send_info.h"
#include "ferrymate/platform/private_work_folder.h"
#include "ferrymate/platform/system_reason.h"
#include "ferrymate/platform/text_codec.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pf {
namespace {

namespace fs = std::filesystem;

fs::path runningProgramFolder() {
    std::error_code error;
    // /proc/self/exe is the Linux link to the running executable. If it cannot be read, the
    // current directory is used instead.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path(error) : program.parent_path();
}

[[noreturn]] void cannotWrite(const fs::path& path, int error) {
    throw Exception("「" + path.string() + "」を書き込めませんでした。(" + SystemReason(error) + ")");
}

void writeConfig(const fs::path& path, const std::string& text) {
    std::error_code error;
    // A failure to create the folder is ignored here and shows up instead as a failed write below.
    fs::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing before the check means a failed final flush also marks the stream as failed.
    file.close();
    if (!file)
        cannotWrite(path, errno);
}

// Runs hdrgen on the config in `folder`, its output discarded, and waits.
void runHdrgen(const fs::path& program, const fs::path& config, const std::string& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input and output go to /dev/null, and standard error is made a copy of output, so
    // nothing hdrgen prints reaches the terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The child starts in the PC folder, which is why the config and output paths handed to it are
    // made absolute.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::string programText = program.string();
    std::string configText = config.string();
    // argv needs mutable char pointers, so it points into local copies that stay alive until
    // posix_spawn returns.
    char* argv[] = {programText.data(), configText.data(), nullptr};
    pid_t child = -1;
    const int failed = ::posix_spawn(&child, programText.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw CreateProcException("hdrgen");
    int status = 0;
    // waitpid is retried only when a signal interrupts it. Any other error ends the wait, and the
    // child's status is never looked at.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

// A path for the log, whose lines are Shift-JIS bytes.
std::string logText(const fs::path& path) {
    // A path with no Shift-JIS spelling is logged as its UTF-8 bytes.
    return utf8ToCp932(path.string()).value_or(path.string());
}

} // namespace

EntryBuilderSetup DefaultEntryBuilderSetup() {
    return {PrivateWorkFolder(), runningProgramFolder() / "hdrgen"};
}

std::string EntryConfigText(const SendInfo& fields, const std::string& pcPath, bool isResource,
                            const std::string& outputPath) {
    const std::pair<const char*, std::string> lines[] = {
        {"name : ", fields.name},
        {"info : ", fields.info},
        {"mode : ", std::to_string(ModeBits(fields))},
        {"source : ", isResource ? std::string() : pcPath},
        {"output : ", outputPath},
        {"resource : ", fields.resource},
        {"appid : ", fields.appId},
    };
    std::string text;
    for (const auto& [key, value] : lines)
        text += key + value + "\r\n";
    return text;
}

std::string BuildFileEntry(const std::string& pcPath, bool isResource, const SendInfo& fields,
                           const std::string& pcFolder, const EntryBuilderSetup& setup) {
    // hdrgen runs in the PC folder: every path it is given must be absolute.
    const fs::path work = fs::absolute(setup.workFolder);
    const fs::path config = work / "config.cf";
    const fs::path output = work / "tmp.vx";
    writeConfig(config, EntryConfigText(fields, pcPath, isResource, output.string()));
    std::error_code error;
    // Deleting the previous output first means a run that writes nothing leaves no earlier entry
    // at that path. A missing file is not an error.
    fs::remove(output, error);
    runHdrgen(fs::absolute(setup.hdrgen), config, pcFolder);
    AppendLog(logText(config), clLogMarker);
    AppendLog(logText(output), clLogMarker);
    return output.string();
}

} // namespace pf
