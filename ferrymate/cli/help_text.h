/*
 * Holds the usage text printed for "ferry --help" as one constant; nothing is computed here.
 * Several of its statements match rules the shown code enforces: COM1..COM5 or a path with '/' for
 * --port, FERRY_PORT used only without --port, the four --baud rates, rom0 or ram0 for --area, -o
 * and -O excluding each other, the 100 ms retry of --wait and its exit code 3. A change to those
 * rules leaves this text out of step unless it is edited too.
 */
#pragma once
// The text of "ferry --help".

#include <string_view>

namespace pf::ferry {

// A raw string, so the quotes and braces of the JSON example need no escaping; the text must never
// contain the sequence that closes it, a ')' followed by '"'. The text ends with a newline. The
// option list here is kept by hand and does not name --timeout's bounds (0.01 to 3600) or --wait's
// upper bound (86400) that the parser enforces.
inline constexpr std::string_view kHelpText = R"(Usage: ferry [OPTIONS] COMMAND [ARGUMENTS]
Talks to a Pocketforge cartridge over a serial line, as Ferrymate does:
the same commands, the same transfers, the same handling of failures.

Commands:
  ls [AREA]                 list an area (default: --area, /rom0)
  df                        free bytes of /rom0 and /ram0
  get NAME... [-o DIR]      receive files as DIR/NAME.vx (default DIR: .),
                            each the entry as long as its header says (the
                            last block's filler left out; --raw keeps it);
                            a file is put in place only when its transfer
                            ended well and it is the whole entry its header
                            and the listing describe (an existing one is
                            replaced then, keeping its permissions); the
                            blocks of a failed one stay as NAME.vx.partial.
                            Two names that would be one PC file (/rom0/X
                            /ram0/X) are refused before anything is received
      -O FILE               get one NAME into FILE; -O - writes it on
                            standard output (messages stay on stderr)
      --no-clobber          leave an existing file alone (exit code 4,
                            nothing received)
      --raw                 keep the blocks as they came, filler included
  put FILE... [--replace]   send files into --area; a file entry (.vx) goes
                            as it is, any other file is wrapped by hdrgen
                            with these header fields (defaults as Ferrymate
                            prefills them: the file's name cut to 16
                            Shift-JIS bytes, mode "wr"):
      --name NAME           the cartridge name (one FILE only; 16 bytes)
      --info TEXT           the description (24 bytes)
      --mode MODE           0..63 or letters of xwrmsi ("xwr")
      --resource "FILES"    resource files, separated by blanks
      --appid ID            the application id
                            A name the area holds already is refused before
                            anything is sent (exit code 4), unless:
      --replace             replace it: the new file goes in as ~NAME, then
                            the old one is deleted and the new one renamed
                            (a failure in between leaves it as ~NAME)
      --replace-in-place    also when the area has no room for both: delete
                            the old one first (a failed send leaves neither)
  sync DIR [--delete] [--dry-run]
                            make --area hold the entries DIR/*.vx: send
                            those the listing shows missing or different
                            (length, time stamp to the minute, mode,
                            description), keep the rest; --delete deletes
                            the area's files DIR lacks; --dry-run only says
                            what it would do
  rm NAME...                delete files, without a question; the first
                            failure ends the run
  mv NAME NEWNAME           rename a file (it stays in its area)
  setinfo NAME TEXT         change a file's description
  defrag AREA               tidy an area
  newfs AREA --yes          delete every file of an area
  date [--set WHEN]         read the cartridge's clock (and how far it is
                            from the PC's), or set it: WHEN is now or
                            yyyymmddhhnn.ss
  info                      the cartridge's information text
  os-backup FILE            save the operating system into FILE, with the
                            cartridge in monitor mode at "Send System";
                            FILE is put in place only when the transfer
                            ended well (FILE.partial keeps a failed one's
                            blocks) and gets FILE.sha256 beside it
  os-upgrade FILE --yes     write FILE as the operating system, with the
                            cartridge in monitor mode at "Recv System"
  ports                     the serial devices and what COM1..COM5 stand for

NAME is /rom0/NAME, /ram0/NAME or a bare name in the area of --area. A name
or file given twice is done once. Names are shown and typed in UTF-8 and
sent in Shift-JIS.

Options (anywhere on the line):
  --port PORT       COM1..COM5 (the device Ferrymate's settings file gives
                    it: ~/.config/Orvane/Ferrymate.conf, "COMn=sz:DEVICE")
                    or a device path; default: FERRY_PORT, else COM1.
                    Given several times (or FERRY_PORT=A,B,...), the
                    command runs on every port at once, one process each:
                    lines prefixed with the port, --json as
                    {"ports": [{"port", ...}]}, the highest exit code
  --wait S          wait up to S seconds for the cartridge: the device to
                    appear and open, and the greeting to be answered
                    (tried every 100 ms); exit code 3 when it is not
  --baud RATE       38400 (default) or 9600, as the cartridge speaks; 57600
                    and 115200 for faster adapters and simulators
  --timeout S       seconds the cartridge may stay silent in a reply
                    (default 10); the waits of XMODEM change in proportion
  --log FILE        write the protocol exchange to FILE as Ferrymate's log
                    shows it (Shift-JIS, CR LF)
  --json            print one JSON document, also on failure and for wrong
                    usage: {"command", "exitCode", "errors": [{"kind",
                    "message", "replyCode"}], ...}; the members of each
                    command are listed in ferry(1) and kept stable
  --area AREA       rom0 (default) or ram0
  --quiet           no progress bar, no success lines ("X -> Y")
  -o DIR            get: the folder to receive into
  --set WHEN        date: set the clock
  --yes             newfs, os-upgrade: yes, go ahead
  --help            show this text and exit
  --version         show the version and exit

A progress bar with bytes, speed and time left goes to standard error when
it is a terminal (fitting its width, redrawn at most 4 times a second).
When the port does not open, the message names "ferry ports" (the serial
devices there are) and --port DEVICE. Errors go to standard error, one
line each. Ctrl-C in a transfer cancels it the XMODEM way (no file is put in place) and exits 130;
a second Ctrl-C stops any wait at once. SIGTERM, SIGHUP and SIGPIPE do the
same and exit 143, 129 and 141 (after SIGPIPE without a message).

Exit codes:
  0    done
  1    wrong usage (a bad option, name or argument; a PC file that is not
       there)
  2    the port cannot be opened
  3    the cartridge fell silent
  4    the cartridge refused (the reply code and its meaning are shown)
  5    a transfer failed, or a file was left out (a folder, a name that
       cannot be a PC file name), or the output could not be written
       ("ferry: cannot write WHAT: REASON")
  130  interrupted (Ctrl-C); 128 + N for signal N (SIGTERM 143, SIGHUP 129,
       SIGPIPE 141)
)";

} // namespace pf::ferry
