#pragma once
// The host of the operations: what an operation needs from the program
// around it. The window implements it with its controls and dialogs, the
// command-line front end with its terminal and flags, a test with a script.
//
// Writing a new cartridge operation:
//   - one file in ferrymate/operations, named after the operation, whose
//     inputs are records, paths, the Connection and this host, and whose
//     output is a plain result;
//   - its failure table beside it: FailureRow entries in the order its
//     handler catches (see failure_table.h), tested once as a table;
//   - its body inside a CommandFrame (command_frame.h), which checks the
//     preconditions, disables the window, purges the port, points the log,
//     maps the exception through the table and enables the window again on
//     every way out (a command that runs while disconnected asks it for a
//     port held for the command alone); a transfer binds host.fileProgress()
//     with a ProgressBinding for its length only;
//   - texts shown by more than one operation come from messages.h;
//     everything asked of the user goes through this host, never a widget.

#include "ferrymate/link/comm_port_settings.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>

namespace pf {

class CommandActivity;
class ProgressSink;
class Prompt;
struct SendInfo;
enum class OsTransfer;

enum class Pane {
    Local,  // the PC folder
    Remote, // the cartridge area
};

class OperationHost {
  public:
    virtual ~OperationHost() = default;

    // Disables or enables every control of the main window (the progress
    // display's Cancel stays live).
    virtual void setWindowEnabled(bool enabled) = 0;
    // The program's record of a running command (a close of the window
    // waits for it to unwind); null where nothing needs to know.
    virtual CommandActivity* commandActivity() { return nullptr; }
    // Points the protocol log (AppendLog) at the program's log view.
    virtual void designateLog() = 0;
    // Reads a pane's listing again, as its "最新の情報に更新" does; reports
    // its own errors.
    virtual void refreshPane(Pane pane) = 0;

    virtual Prompt& prompt() = 0;

    // The progress display of file transfers.
    virtual ProgressSink& fileProgress() = 0;

    // The operating-system transfer's: the image file (the window's
    // OSLoadDialog for an upgrade, OSSaveDialog for a backup; nullopt when
    // the user cancelled), its progress display (startFile shows the count
    // 0, update the blocks done; the default is fileProgress()) and the
    // status bar's line (UTF-8; the default shows nothing).
    virtual std::optional<std::filesystem::path> chooseImage(OsTransfer kind);
    virtual ProgressSink& osProgress() { return fileProgress(); }
    virtual void showStatus(std::string_view text) { (void)text; }
    // The port and speed of a port held for one command (the serial
    // settings dialog's current choice), and the settings file that keeps
    // the device each COMn stands for, named when the port does not open.
    virtual CommPortSettings serialSettings() { return {}; }
    virtual std::filesystem::path portSettingsFile() { return {}; }

    // The send dialog's fields as the dialog last held them (it lives for
    // the whole program, so the fields no prefill touches keep what was
    // typed).
    virtual SendInfo& sendFields() = 0;
    // Shows the send dialog with `fields` (prefilled); true for OK, and
    // `fields` then hold what the user confirmed.
    virtual bool askSendInfo(SendInfo& fields) = 0;

    // "同じ名前のファイルがあります。上書きしてもよろしいですか？" before a
    // transfer replaces a file: the cartridge's path of it and the PC's path
    // (UTF-8). The default asks the prompt for a confirmation that names
    // both (messages::OverwriteQuestion).
    virtual bool askOverwrite(std::string_view cartridgeFile, std::string_view pcFile);

    // The area has no room for the new file beside the old one `name`
    // (`needed` bytes, `free` free): whether to delete the old one first,
    // knowing that a failed send then leaves neither. The default asks the
    // prompt for a confirmation.
    virtual bool askReplaceInPlace(std::string_view name, std::uint64_t needed, std::uint64_t free);

    // Something the user should know although the command went on (a file
    // received whose transfer the cartridge did not confirm); the default
    // shows it as a message.
    virtual void warn(std::string_view text);

    // The connection has just closed (an operation closed it, or the
    // program did): the program shows it disconnected. Not called when
    // nothing was open.
    virtual void connectionClosed() {}
    // A cartridge command's frame has ended (the window enabled again): the
    // program may look at the connection (the window ends one whose device
    // vanished, so that it can come back under its name).
    virtual void afterCommand() {}

    // A command's failure, just before its failure table shows it: a front
    // end that reports outcomes by class (the command line's exit codes)
    // looks at it here; the window needs nothing.
    virtual void noteFailure(const std::exception_ptr& failure) { (void)failure; }
};

} // namespace pf
