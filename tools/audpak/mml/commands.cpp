// The command loop and the commands that set a value or write a one-value
// event.
#include "tools/audpak/mml/score_compiler.h"

#include "tools/audpak/mml/listing_text.h"
#include "tools/audpak/source_text.h"

#include <algorithm>

namespace audpak::mml {

namespace {

// A zero byte, "/" or 0x1A ends the score; peek also gives 0 past the text.
bool endsText(unsigned char c) {
    return c == 0 || c == '/' || c == kEndOfTextByte;
}

// Space, all control bytes and every byte from 0x80 up are passed over without a warning, so
// non-ASCII text between commands vanishes.
bool skippedBetweenCommands(unsigned char c) {
    return c <= 0x20 || c >= 0x80;
}

// ASCII only; bytes from 0x80 up are left as they are and never count as letters.
unsigned char upper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool isLetter(unsigned char c) {
    return upper(c) >= 'A' && upper(c) <= 'Z';
}

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// The letters that stand for a command after "@" as on their own.
bool isSettingLetter(unsigned char c) {
    switch (upper(c)) {
    case 'O':
    case 'L':
    case 'Q':
    case 'P':
    case 'V':
    case 'T':
    case 'N':
    case 'S':
    case 'W':
        return true;
    default:
        return false;
    }
}

// "V10" sets, "V+2" raises, "V-2" lowers.
std::int64_t applied(std::int64_t current, const Argument& argument) {
    switch (argument.sign) {
    case ArgumentSign::Plus:
        return current + argument.number;
    case ArgumentSign::Minus:
        return current - argument.number;
    case ArgumentSign::None:
        break;
    }
    // With no sign the number is set; a bare "V" sets 1, since Argument::number stays 1 without
    // digits.
    return argument.number;
}

// The low 32 bits as a signed value, as a C int would keep them.
std::int32_t wrapped32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace

// Reads commands until the score ends or, in a sound-effect set, a "##" closes the effect. An end
// at "/" or 0x1A also returns EndOfText; the warning about an embedded zero byte is given once per
// compiler, however many effects reach it.
ScoreCompiler::ScoreEnd ScoreCompiler::runCommands() {
    for (;;) {
        while (!endsText(m_reader.peek()) && skippedBetweenCommands(m_reader.peek())) {
            m_reader.advance();
        }
        if (endsText(m_reader.peek())) {
            if (m_reader.atZeroByte() && m_warnings && !m_zeroByteWarned) {
                m_zeroByteWarned = true;
                warnZeroByteEnd(m_reader.text(), m_reader.offset(), "the score", *m_warnings);
            }
            return ScoreEnd::EndOfText;
        }
        // Kept before the letter is taken, so warnings and failures point at the command letter
        // itself.
        m_commandOffset = m_reader.offset();
        const unsigned char c = m_reader.take();
        // A single "#" is handled by sharpCommand instead.
        if (c == '#' && m_reader.peek() == '#') {
            // "##": the first "#" ends a sound effect (and is nothing in
            // music); the second is read again as a command of its own.
            if (m_soundEffects > 0) {
                return ScoreEnd::EndOfEffect;
            }
            continue;
        }
        command(c);
    }
}

void ScoreCompiler::command(unsigned char letter) {
    // Commands are case-insensitive; each one reads its own argument right after the letter, with
    // no blanks allowed between.
    const unsigned char c = upper(letter);
    switch (c) {
    case ';':
        m_reader.skipComment();
        return;
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'E':
    case 'F':
    case 'G':
        noteCommand(c);
        return;
    case 'R':
        restCommand();
        return;
    case 'O':
        // "O+1" and "O-1" move relative to the current octave, "O4" sets it.
        octaveCommand(applied(track().octave, m_reader.readArgument()));
        return;
    case '>':
        // A bare ">" or "<" moves by one, since the argument's number defaults to 1; ">-1" works
        // like "<". The 64-bit sum keeps the addition from overflowing.
        octaveCommand(std::int64_t{track().octave} + m_reader.readArgument().signedValue());
        return;
    case '<':
        octaveCommand(std::int64_t{track().octave} - m_reader.readArgument().signedValue());
        return;
    case 'L':
        lengthCommand();
        return;
    case 'Q':
        // Q and P only store a value and write no event; the balance is applied by later V
        // commands.
        track().gateRatio = m_reader.readArgument().signedValue();
        return;
    case 'P':
        track().balance = m_reader.readArgument().signedValue();
        return;
    case 'V':
        volumeCommand();
        return;
    case 'T':
        tempoCommand();
        return;
    case '@':
        atCommand();
        return;
    case 'N':
        valueEvent(0x87, "NOISE");
        return;
    case 'S':
        valueEvent(0x84, "SWEEP");
        return;
    case 'W':
        valueEvent(0x81, "WAVE");
        return;
    case '_':
        valueEvent(0x85, "TRANS");
        return;
    case '[':
        loopStart();
        return;
    case ']':
        loopEnd();
        return;
    case ':':
        loopSkip();
        return;
    case '!':
        event({0xFA});
        return;
    case '#':
        sharpCommand();
        return;
    default:
        // Not a command: ignored, digits and signs included; a letter most
        // likely meant something, so it is named.
        if (isLetter(c)) {
            // Only letters are named; a stray digit or sign is dropped without a warning.
            skippedLetters(m_commandOffset, std::string(1, static_cast<char>(letter)));
        }
        return;
    }
}

void ScoreCompiler::skippedLetters(std::size_t textOffset, std::string_view letters) {
    warn(textOffset, "'" + std::string(letters) + "' is no command; skipped");
}

// "@B" and "@E" write their own events, "@" before one of the letters O, L, Q, P, V, T, N, S or W
// runs that command as if it stood alone ("@V5" is "V5"), and any other letter warns and does
// nothing.
void ScoreCompiler::atCommand() {
    const unsigned char next = m_reader.peek();
    if (next == 0) {
        return; // "@" at the very end of the text
    }
    if (isLetter(next)) {
        m_reader.advance();
        switch (upper(next)) {
        case 'B':
            valueEvent(0x86, "VIB");
            return;
        case 'E':
            valueEvent(0x83, "ENV");
            return;
        default:
            if (!isSettingLetter(next)) {
                // "@C", "@R", "@X": nothing
                skippedLetters(m_commandOffset, std::string("@") + static_cast<char>(next));
                return;
            }
            command(next);
            return;
        }
    }
    // Anything else after "@" is the program number, read directly at the cursor: "@3" writes
    // 0x89, 3, while "@ 3" reads no digits, writes program 1 and leaves the "3" to be ignored.
    valueEvent(0x89, "PROG");
}

void ScoreCompiler::valueEvent(std::uint8_t code, const char* name) {
    // Two bytes go out: the code and the value's low 8 bits, while the listing shows the whole
    // signed value; "W-1" writes 0x81, 0xFF and lists "WAVE -1".
    const std::int32_t value = m_reader.readArgument().signedValue();
    event({code, low8(value)});
    m_writer.lineFormat("\t%s\t%d", name, value);
}

void ScoreCompiler::octaveCommand(std::int64_t octave) {
    // Only the low 8 bits count, read as signed, and a negative result becomes 0: "O300" keeps 44,
    // "O200" gives -56 and so octave 0.
    const auto held = static_cast<std::int8_t>(low8(octave));
    track().octave = held < 0 ? std::int8_t{0} : held;
}

void ScoreCompiler::lengthCommand() {
    const std::int32_t n = m_reader.readArgument().signedValue();
    // 96 / n ticks: L0 divides by zero, L97 and above give 0 ticks, and a
    // negative n a negative length.
    if (n <= 0 || n > kTicksPerWhole) {
        fail(m_commandOffset, pf::formatMessage("L%d gives no note length (use L1 to L96)", n));
    }
    // With 96 ticks to the whole note, "L4" gives 24 ticks and "L96" gives 1.
    track().defaultLength = kTicksPerWhole / n;
}

void ScoreCompiler::volumeCommand() {
    TrackState& current = track();
    current.volume = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(applied(current.volume, m_reader.readArgument()), 0, 15));
    std::int64_t high = current.volume;
    std::int64_t low = current.volume;
    // A positive balance lowers the high nibble, a negative one the low nibble, neither below 0:
    // V10 with P3 gives 0x7A, with P-12 gives 0xA0.
    if (current.balance > 0) {
        high = std::max<std::int64_t>(high - current.balance, 0);
    } else if (current.balance < 0) {
        low = std::max<std::int64_t>(low + current.balance, 0);
    }
    const auto value = static_cast<std::uint8_t>((high << 4) | low);
    event({0x82, value});
    // The leading zero makes the hex value start with a digit, as in "07Ah".
    m_writer.lineFormat("\tVOL\t%03Xh", value);
}

void ScoreCompiler::tempoCommand() {
    TrackState& current = track();
    current.tempo = wrapped32(applied(current.tempo, m_reader.readArgument()));
    // With the track's firstEvent flag set, the tempo becomes a 0x88 event with its low byte first
    // ("T300" writes 0x88, 0x2C, 0x01); otherwise it only becomes the header tempo.
    if (current.firstEvent) {
        event({0x88, low8(current.tempo), low8(current.tempo >> 8)});
        m_writer.lineFormat("\tTEMPO\t%d", current.tempo);
        return;
    }
    // The listing's header keeps three characters for the tempo, so that it
    // can be rewritten in place at the end.
    if (m_writer.listing() && (current.tempo < -99 || current.tempo > 999)) {
        fail(m_commandOffset,
             pf::formatMessage("the header tempo %d does not fit the listing (-99 to 999)", current.tempo));
    }
    m_headerTempo = current.tempo;
}

void ScoreCompiler::sharpCommand() {
    const unsigned char next = m_reader.peek();
    if (next == '+') {
        m_reader.advance();
        // The flag belongs to the compiler, not the track, so successive "#+" commands alternate
        // 0x8C and 0x8D across all tracks.
        event({m_alternate ? std::uint8_t{0x8D} : std::uint8_t{0x8C}});
        m_alternate = !m_alternate;
        return;
    }
    if (next == '-') {
        m_reader.advance();
        event({0x8B});
        return;
    }
    // A bare "#" selects track 1; "#" before another character switches to track 1 and leaves that
    // character to be read as a command.
    std::int32_t number = 1;
    if (isDigit(next)) {
        m_reader.readNumber(number);
    }
    // The unsigned cast keeps the remainder non-negative even when a long number has wrapped to a
    // negative int.
    switchTrack(static_cast<int>(static_cast<std::uint32_t>(number) % kTrackCount));
}

} // namespace audpak::mml
