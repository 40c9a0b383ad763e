/*
 * Fixed texts printed by runJob. Usage alone goes out for a bad command line (exit 1), usage plus
 * help goes out for --help, and the version line goes out for --version. Every line ends in CRLF,
 * like the tool's other messages.
 */
#pragma once
// The usage text, the --version line and the --help text.

#include <string_view>

namespace hdrgen {

// The usage text begins with the same version line as kVersionText, so the two must be changed
// together.
inline constexpr std::string_view kUsageText = "hdrgen Version 1.02"
                                               "\r\nusage: hdrgen <config file>\r\n"
                                               "       hdrgen -f <file>\r\n"
                                               "       hdrgen -r|-i <.vx file>\r\n";

inline constexpr std::string_view kVersionText = "hdrgen Version 1.02\r\n";

// Several statements here describe code shown elsewhere, and they must stay in step with it. A
// line starting with a character that is neither a letter nor white space ends the reading because
// readKey returns false when it meets such a character before any letter. Overlong keys are kept
// only up to kMaxKeyLetters+1 letters, so they never match a known key. The 8388480 limit is
// kMaxEntryDataBytes: 65535 × 128. The -r names and the "-2", "-3" suffixes come from SplitNames.
// Mode letters are looked up in pf::kModeLetters, where each letter's position gives its bit, so
// the letter list quoted here must match that table.
inline constexpr std::string_view kHelpText =
    "\r\n"
    "Builds a Pocketforge file entry (.vx) from a config file, wraps one plain file\r\n"
    "into an entry (-f), lists an entry's header and resources (-i) or splits an\r\n"
    "entry into its code file (.bin) and one file per resource (-r).\r\n"
    "\r\n"
    "Config file: one setting per line, a key, a separator such as ':' or '=' and a\r\n"
    "value. Keys (any case): name, info, mode (a number, or letters of \"xwrmsild\"),\r\n"
    "source (code file), output (entry to write, required), resource (files, separated\r\n"
    "by blanks; several lines append), appid (a number). A line that begins with\r\n"
    "another character, such as ';', ends the reading. Values pass as bytes: write\r\n"
    "names and descriptions in Shift-JIS to see them right on the cartridge.\r\n"
    "\r\n"
    "Limits: a value of a known key may hold at most 4095 bytes, and a config at\r\n"
    "most 16 resource files; beyond that the config is refused and nothing is\r\n"
    "written. Keys longer than any known key are unknown and ignored, as is a key\r\n"
    "that reaches the end of the file without a separator. An entry may hold at\r\n"
    "most 8388480 data bytes (65535 blocks).\r\n"
    "\r\n"
    "-f: the name and description are the first 16 and 24 bytes of the argument as\r\n"
    "typed, directories included, unconverted: a non-ASCII name given on a Linux\r\n"
    "command line stays UTF-8 (and may be cut inside a character). For a Shift-JIS\r\n"
    "name, use a config file. The entry is written to the argument plus \".vx\".\r\n"
    "\r\n"
    "-i and -r: a resource header with length 0, and data without a resource\r\n"
    "header, count as unknown data up to the entry's size; the walk stops at data\r\n"
    "without a header at or beyond the size. An entry whose resources would start\r\n"
    "outside its data is refused. -r names its files after the entry, replacing\r\n"
    "the extension of the last path component (\"song.vx\" gives song.bin,\r\n"
    "song_MD0.vr for a resource of type MD and id 0, song.vr for unknown data); it\r\n"
    "never overwrites the entry itself (under any name or link) or a file it wrote\r\n"
    "before in the same run: a repeated name gets \"-2\", \"-3\"... before its\r\n"
    "extension. With both -i and -r, -r splits. A file shorter than its header\r\n"
    "says is reported as truncated; -r then ends with exit code 1.\r\n"
    "\r\n"
    "An output that is the config, the code file or a resource (the same file\r\n"
    "under any name or link) is refused before anything is written. Entries are\r\n"
    "written to a temporary file beside the output and renamed into place only\r\n"
    "when complete. They are stamped with the local time, or, when the environment\r\n"
    "variable SOURCE_DATE_EPOCH is set, with that time in UTC, so that the same\r\n"
    "inputs give the same bytes. Messages go to standard output. The exit code is\r\n"
    "0 when the job is done and 1 when it failed. A code or resource file that\r\n"
    "cannot be opened fails the build (the message gives the system's reason), as\r\n"
    "does a resource file listed twice (under one name or two); files -r cannot\r\n"
    "create are reported and skipped. An unknown option is named before the usage.\r\n"
    "\r\n"
    "Names: blanks (spaces, tabs) that would end the entry's name, within its 16\r\n"
    "bytes, are left out, with a warning (\"warning: the name 'game ' ends in\r\n"
    "blanks; the entry is named 'game'\"): the cartridge would take such a name\r\n"
    "for another than the one its listing shows. So for -f and config files.\r\n"
    "Warnings are lines of their own on standard output; the report still follows.\r\n"
    "\r\n"
    "Time stamps hold the years 2000 to 2127: a SOURCE_DATE_EPOCH or a clock\r\n"
    "outside them fails the build rather than stamping a wrapped year.\r\n"
    "\r\n"
    "  --help     this text\r\n"
    "  --version  the version line\r\n";

} // namespace hdrgen
