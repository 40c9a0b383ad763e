// Notes and rests, their two length forms, and slides between notes.
#include "tools/audpak/mml/score_compiler.h"

namespace audpak::mml {

namespace {

constexpr std::uint8_t kRestCode = 0x80;
constexpr std::uint8_t kSlideCode = 0x8A;
constexpr int kNoteAsRest = 128;

int baseNote(unsigned char letter) {
    switch (letter) {
    case 'C':
        return 12;
    case 'D':
        return 14;
    case 'E':
        return 16;
    case 'F':
        return 17;
    case 'G':
        return 19;
    case 'A':
        return 21;
    default:
        return 23; // B
    }
}

int octaveOffset(std::int8_t octave) {
    // Octave 4 gives 48, so C at octave 4 is 12 + 48 = 60; above 9 the offset grows by five more
    // octaves, so octave 10 gives 180.
    return octave <= 9 ? 12 * octave : 12 * (octave + 5);
}

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

std::int32_t unitOf(std::int32_t divisor) {
    // A length digit n is 1/n of a whole of 96 ticks, so "8" is 12 ticks. Division truncates (96 /
    // 5 = 19), and a divisor of 0 gives a unit of 0 instead of dividing by zero.
    return divisor == 0 ? 0 : kTicksPerWhole / divisor;
}

// q × t / 8 without overflow, however long the note.
std::int64_t gateOf(std::int32_t ratio, std::int64_t length) {
    // With the default ratio of 7 and a quarter note of 24 ticks, this gives 168 / 8 = 21 ticks of
    // sound.
    const auto product =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(ratio) * static_cast<std::uint64_t>(length));
    return product / 8;
}

} // namespace

// "F#" reads as F and a switch to track 1: most dialects write sharps so.
// "##", "#+" and "#-" after a note are something else again.
void ScoreCompiler::warnSharpAfterNote(unsigned char letter, std::size_t letterOffset) {
    // Only a '#' directly after the letter, with no blank between, is taken as a sharp the text
    // meant; every other case returns without a warning.
    if (m_reader.offset() != letterOffset + 1 || m_reader.peek() != '#') {
        return;
    }
    const unsigned char after = m_reader.peekNext();
    if (after == '#' || after == '+' || after == '-') {
        return;
    }
    const char name = static_cast<char>(letter);
    warn(m_reader.offset(),
         std::string("`#` switches track here; write ") + name + "+ for " + name + " sharp");
}

void ScoreCompiler::noteCommand(unsigned char letter) {
    warnSharpAfterNote(letter, m_commandOffset);
    int note = baseNote(letter);
    m_reader.skipBlanks();
    // Each '+' raises and each '-' lowers by one semitone, and any number may follow: "C+" at
    // octave 4 is 61, "C--" is 58.
    for (;;) {
        if (m_reader.peek() == '+') {
            ++note;
        } else if (m_reader.peek() == '-') {
            --note;
        } else {
            break;
        }
        m_reader.advance();
    }
    note += octaveOffset(track().octave);
    const std::uint8_t held = low8(note);
    const NoteLength length = readLength();
    // low8 keeps the low byte of the note, and a byte of 128 is written as a rest of the same
    // length instead of a note.
    if (held == kNoteAsRest) {
        writeRest(length.length);
    } else {
        writeNote(held, length);
    }
}

void ScoreCompiler::restCommand() {
    m_reader.skipBlanks();
    writeRest(readLength().length);
}

ScoreCompiler::NoteLength ScoreCompiler::readLength() {
    NoteLength result;
    // There are two forms. "(t)" or "(t,g)" gives ticks directly, with the gate equal to t unless
    // one is given. Otherwise digits, dots and '^' build the ticks from the track's default
    // length, and a following '&' or '~' decides the gate.
    if (m_reader.peek() == '(') {
        m_reader.advance();
        result.length = m_reader.readArgument().signedValue();
        result.gate = result.length;
        if (m_reader.peek() == ',') {
            m_reader.advance();
            result.gate = m_reader.readArgument().signedValue();
        }
        m_reader.advance(); // the closing character, whatever it is
        return result;
    }
    // Without digits the track's default length is used. Each '.' adds the current unit and halves
    // it, '^' adds it, and the character that ends the length adds it once more. So "4." is 24 +
    // 12 = 36, "4.." is 42, and "8^16" is 12 + 6 = 18.
    std::int64_t unit = track().defaultLength;
    for (;;) {
        const unsigned char c = m_reader.peek();
        if (isDigit(c)) {
            std::int32_t divisor = 0;
            m_reader.readNumber(divisor);
            unit = unitOf(divisor);
        } else if (c == '.') {
            m_reader.advance();
            result.length += unit;
            unit /= 2;
        } else if (c == '^') {
            m_reader.advance();
            result.length += unit;
        } else {
            result.length += unit;
            break;
        }
    }
    const unsigned char mark = m_reader.peek();
    // A tie ('&') and a slide ('~') both let the note sound its whole length; any other note
    // sounds for the track's ratio of it.
    if (mark == '&' || mark == '~') {
        result.slides = mark == '~';
        if (result.slides) {
            // The offset is kept so that an unfinished slide can be reported at its '~'.
            m_slideMarkOffset = m_reader.offset();
        }
        m_reader.advance();
        result.gate = result.length;
    } else {
        result.gate = gateOf(track().gateRatio, result.length);
    }
    return result;
}

// A length or sounding time is one byte of the event; a value outside it
// would wrap to another length.
void ScoreCompiler::requireByteLength(const char* what, const char* verb, std::int64_t ticks) {
    if (ticks < 0 || ticks > 0xFF) {
        fail(m_commandOffset, pf::formatMessage("the %s %s %lld ticks; a %s %s 0 to 255", what, verb,
                                                static_cast<long long>(ticks), what, verb));
    }
}

void ScoreCompiler::writeNote(std::uint8_t note, const NoteLength& length) {
    requireByteLength("note", "lasts", length.length);
    requireByteLength("note", "sounds", length.gate);
    // A pending slide replaces the event of the note before it. The writer goes back to that event
    // and writes a slide from its note to this one, and this note's own event follows it.
    if (m_slide) {
        const PendingSlide from = *m_slide;
        // The slide is reset before event() is called, since event() fails while any slide is
        // pending.
        m_slide.reset();
        m_writer.moveTo(from.position);
        event({kSlideCode, note, from.note, low8(from.length), low8(from.length)});
        m_writer.lineFormat("\tPORT\t%d,%d,%lld", from.note, note, static_cast<long long>(from.length));
    }
    const std::size_t position = m_writer.position();
    event({note, low8(length.length), low8(length.gate)});
    // A sliding note writes its event but no listing line yet; the next note overwrites that event
    // and lists both notes as one PORT line.
    if (length.slides) {
        m_slide = PendingSlide{position, note, length.length, m_slideMarkOffset};
        return;
    }
    m_writer.lineFormat("\tNOTE\t%d,%lld,%lld", note, static_cast<long long>(length.length),
                        static_cast<long long>(length.gate));
}

// A rest longer than one event holds (255 ticks, a bar of 4/4 is 96) is
// written as rests of 255 ticks and one of the remainder, the same total.
void ScoreCompiler::writeRest(std::int64_t length) {
    if (length < 0) {
        fail(m_commandOffset,
             pf::formatMessage("the rest lasts %lld ticks, less than none", static_cast<long long>(length)));
    }
    constexpr std::int64_t kLongest = 0xFF;
    // A rest of 600 ticks gives two rests of 255 and one of 90. Exactly 255 gives one event, and 0
    // gives a single rest of 0.
    for (; length > kLongest; length -= kLongest) {
        event({kRestCode, static_cast<std::uint8_t>(kLongest)});
        m_writer.lineFormat("\tREST\t%lld", static_cast<long long>(kLongest));
    }
    event({kRestCode, low8(length)});
    m_writer.lineFormat("\tREST\t%lld", static_cast<long long>(length));
}

void ScoreCompiler::requireNoPendingSlide() {
    // This is called before every event, on a track switch and at the end of a part. So the note
    // after a '~' must be the very next event, on the same track.
    if (m_slide) {
        fail(m_slide->textOffset,
             "the note marked \"~\" must be followed directly by the note it slides into");
    }
}

} // namespace audpak::mml
