/*
 * The fixed texts audpak prints: kVersionLine for --version, kUsageText on its own for a usage
 * error and, followed by kHelpDetails, for --help. The first two end their lines with "\r\n",
 * kHelpDetails with "\n".
 */
#pragma once
// The usage text, and the longer help of --help.

#include <string_view>

namespace audpak {

// Repeats the first line of kUsageText, so the two change together.
inline constexpr std::string_view kVersionLine = "Velda Sound resource converter Version 1.03\r\n";

// Printed after the unknown-option message when the request is Usage, with exit code 1.
inline constexpr std::string_view kUsageText =
    "Velda Sound resource converter Version 1.03\r\n"
    "usage: audpak [options] <MML file(.mml)> [resource file(.vr)]\r\n"
    "       audpak -i [options] <instrument file(.prg)> [resource file(.vr)]\r\n"
    "       audpak -w [options] <wave file(.wav)> [resource file(.vr)]\r\n"
    "options:\r\n"
    "\t-b<n>    sound effect\r\n"
    "\t-s       assembly output\r\n"
    "\t-e       VBFF entry\r\n"
    "\t-t<type> resource type symbol\r\n"
    "\t-d<id>   resource id number\r\n";

// States rules that the code of the converters and the command line keeps, and must change with
// it: the 16-bit -d range checked by resourceId, soundEffectCount's count of 1 for a missing, zero
// or negative -b, the 65534-byte limit of kResultCapacity, the error for "]" before "[" raised by
// closeLoop, and the count of every "@" and section letter, comments included, made by
// countSections. Options are applied wherever they stand because parseCommandLine treats any
// argument that begins with "-" as one.
inline constexpr std::string_view kHelpDetails =
    "\n"
    "Arguments that begin with \"-\" are options wherever they stand; the first\n"
    "other argument is the source, the second the output name. An option audpak\n"
    "does not know is named before this usage, and nothing is read or written.\n"
    "\n"
    "Names: a source without \".\" gets .mml, .prg or .wav; the output is the\n"
    "source cut at its last \".\" (or the name given) with .vr, or .vx with -e,\n"
    "added when it has no \".\"; the listing of -s is that base with .asm. When\n"
    "the listing would get the output's name (my.song.mml gives my.song for\n"
    "both), the listing gets .asm appended (my.song.asm). Neither may be the\n"
    "source itself. Paths are limited to 255 bytes; names are taken as bytes.\n"
    "Output and listing replace existing files only after a complete run.\n"
    "\n"
    "-d takes -32768 to 32767. -b with a missing, zero or negative count is 1.\n"
    "With -e the report shows the size of the entry file: the resource plus\n"
    "its 128-byte header. SOURCE_DATE_EPOCH, when set, gives the entry's time;\n"
    "outside the years 2000 to 2127 it is an error. An entry's name ends before\n"
    "blanks that would end its 16 bytes (\"my song .mml\"), with a warning.\n"
    "\n"
    "Instrument files (-i): the text ends at its first zero byte. Numbers are\n"
    "kept to 16 bits, and to their low 8 bits where a byte is stored. A\n"
    "section line that holds only blanks or a comment takes its items from\n"
    "the next line. A \"]\" before any \"[\" is an error, as is a set larger\n"
    "than 65534 bytes.\n"
    "\n"
    "Wave files (-w): 8-bit mono PCM; a \"fmt \" chunk of at least 14 bytes\n"
    "must come before the \"data\" chunk, which must lie whole in the file and\n"
    "hold at most 65518 samples. The chunk walk stops at the end of the RIFF\n"
    "size or of the file, whichever comes first. With -w, -s writes an empty\n"
    "listing.\n"
    "\n"
    "Errors in a score name their place as \"line L, column C: ...\" (columns\n"
    "count bytes); with --gnu-errors they read \"FILE:L:C: ...\" (an instrument\n"
    "file's \"FILE:L: ...\"), the form editors and build tools jump to.\n"
    "\n"
    "Warnings take the same forms with \"warning: \" before the text and come\n"
    "before the report; the resource is what the language gives. A score warns\n"
    "of \"#\" right after a note letter (F# is F and a switch to track 1; write\n"
    "F+), letters that are no command, a third loop level, a \"[\" never closed,\n"
    "a \"]\" without \"[\"; an instrument file of a section letter counted in a\n"
    "comment or after its end; both of a zero byte that ends the text early. A\n"
    "source that looks like UTF-16 is not read. A note lasts and sounds 0 to 255\n"
    "ticks; L takes 1 to 96; a longer rest becomes rests of 255 ticks and the\n"
    "remainder. The language: pocketforge-mml(5).\n"
    "\n"
    "--help shows this text, --version the version line.\n";

} // namespace audpak
