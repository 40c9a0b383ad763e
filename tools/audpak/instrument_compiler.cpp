/*
 * Compiles an instrument file into the result buffer in two passes. countSections first counts
 * every "@" followed by a section letter, so writeHead can store each kind's count in the 32-byte
 * head, and the listing's count lines, before any data is compiled. run then walks the text with
 * the scanner, skips comments and compiles each section where its "@" stands; the first section of
 * a kind writes the kind's offset into the head and a zero-filled pointer table, and each section
 * stores its data offset in its table slot before its data. The marks of both passes are compared
 * at the end to warn of counted sections that were never compiled.
 */
#include "tools/audpak/instrument_compiler.h"

#include "entry/tool_message.h"

#include "tools/audpak/instrument_scanner.h"
#include "tools/audpak/listing_frame.h"
#include "tools/audpak/source_error.h"
#include "tools/audpak/source_text.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace audpak {

namespace {

// The order fixes the head: kind k has its offset word at 8 + 4k and its count word after it, so
// Name's offset is at 28 and its count at 30, and the six kinds end exactly at kHeadSize.
enum Kind { Wave, Envelope, Vibrato, Drum, Instrument, Name, KindCount };

constexpr std::size_t kHeadSize = 32;
constexpr std::size_t kWaveValues = 16;
// Counts are stored as 16-bit words, so a larger count is refused.
constexpr int kMaxSections = 0xFFFF;

struct KindInfo {
    char letter;
    const char* table;          // label of the count line
    std::size_t tableEntrySize; // 0: the kind has no table
    const char* section;        // for messages
};

// Indexed by Kind, so the rows follow the enumerators' order. An envelope slot is 4 bytes (its
// data offset and its release offset); vibrato and drum slots are 2 bytes.
constexpr std::array<KindInfo, KindCount> kKinds{{
    {'W', "WAV_TBL", 0, "a wave section"},
    {'E', "ENV_TBL", 4, "an envelope section"},
    {'V', "VIB_TBL", 2, "a vibrato section"},
    {'D', "DRUM_TBL", 2, "a drum section"},
    {'P', "INST_TBL", 0, "an instrument section"},
    {'N', "NAME_TBL", 0, "a name section"},
}};

std::optional<Kind> kindOfLetter(char c) {
    // Letters match without regard to case: "@e" is an envelope section.
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    for (int k = 0; k < KindCount; ++k) {
        if (kKinds[k].letter == upper) {
            return static_cast<Kind>(k);
        }
    }
    return std::nullopt;
}

std::size_t offsetField(Kind kind) {
    return 8 + 4 * static_cast<std::size_t>(kind);
}
std::size_t countField(Kind kind) {
    return offsetField(kind) + 2;
}

std::uint8_t lowByte(int value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}
std::uint16_t lowWord(int value) {
    return static_cast<std::uint16_t>(value & 0xFFFF);
}

// A byte value as the listing shows it: as written when it fits a byte,
// else the byte that is stored.
int listedByte(int value) {
    // Examples: 300 is listed as 44, the byte it stores; -1 is listed as -1 although 255 is
    // stored.
    return value >= -128 && value <= 255 ? value : lowByte(value);
}

// The first pass: every "@" followed by a section letter counts, in a
// comment and after the end of the text too.
struct SectionCount {
    std::array<int, KindCount> counts{};
    std::vector<std::size_t> marks; // the offset of each "@" counted
};

SectionCount countSections(std::string_view text) {
    SectionCount found;
    // Stops one short of the end, so a final "@" with no letter after it is not counted.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '@') {
            if (const auto kind = kindOfLetter(text[i + 1])) {
                ++found.counts[*kind];
                found.marks.push_back(i);
            }
        }
    }
    for (const int count : found.counts) {
        if (count > kMaxSections) {
            throw ConvertError("too many sections: more than 65535 of one kind\r\n");
        }
    }
    return found;
}

class InstrumentCompiler {
  public:
    InstrumentCompiler(const Source& source, ResultBuffer& out, Listing* listing, SourceWarnings* warnings)
        : m_source(source.text), m_scan(source.text), m_out(out), m_listing(listing), m_warnings(warnings),
          m_found(countSections(instrumentText(source.text))), m_counts(m_found.counts) {}

    std::size_t run();

  private:
    void warnUncompiledSections(std::size_t end);
    void writeHead();
    void compileSection(Kind kind);
    void startKind(Kind kind);
    void listTable(Kind kind);
    void compileWave();
    void compileEnvelope(int index);
    void compileLineItems(Kind kind, int index);
    void lineValue(Kind kind, int value);
    void openLoop(std::optional<std::uint16_t>& loop, const char* label, int index);
    void closeLoop(const std::optional<std::uint16_t>& loop, const char* label, int index);

    void putByte(int value) { m_out.put8(m_write++, lowByte(value)); }
    void putWord(int value) {
        m_out.put16(m_write, lowWord(value));
        m_write += 2;
    }
    void line(const std::string& text) {
        if (m_listing) {
            m_listing->line(text);
        }
    }
    void raw(const std::string& text) {
        if (m_listing) {
            m_listing->raw(text);
        }
    }

    std::string_view m_source;
    InstrumentScanner m_scan;
    ResultBuffer& m_out;
    Listing* m_listing = nullptr;
    SourceWarnings* m_warnings = nullptr;
    SectionCount m_found;
    std::vector<std::size_t> m_compiledMarks; // the offset of each "@" that started a section
    std::array<int, KindCount> m_counts{};
    std::array<int, KindCount> m_compiled{};
    std::array<std::size_t, KindCount> m_tables{};
    // Data starts after the head; bytes 0-7 are left for the frame's resource header.
    std::size_t m_write = kHeadSize;
    std::optional<std::uint16_t> m_envelopeLoop;
    std::optional<std::uint16_t> m_vibratoLoop;
    int m_drumFirst = 0; // the first value of the current drum line
    int m_drumValues = 0;
};

std::size_t InstrumentCompiler::run() {
    writeHead();
    // The top level stops at the scanner's end, at a "/" and at a 0x1A byte.
    for (char c = m_scan.peek(); !m_scan.atEnd() && c != '/' && c != '\x1a'; c = m_scan.peek()) {
        if (c == ';') {
            m_scan.skipComment();
            continue;
        }
        m_scan.advance();
        if (c != '@') {
            continue;
        }
        // Another letter after "@" starts nothing and is left to this loop.
        if (const auto kind = kindOfLetter(m_scan.peek())) {
            // position() - 1 is the offset of the "@" just passed, the same offset countSections
            // recorded for it.
            m_compiledMarks.push_back(m_scan.position() - 1);
            m_scan.advance();
            m_scan.skipSectionSuffix();
            compileSection(*kind);
        }
    }
    if (m_listing) {
        writeListingEnd(*m_listing);
    }
    if (m_warnings) {
        warnUncompiledSections(m_scan.position());
        // The scanner ended before the last source byte, so a zero byte ended the text early.
        if (m_scan.atEnd() && m_scan.position() < m_source.size()) {
            warnZeroByteEnd(m_source, m_scan.position(), "the instrument file", *m_warnings);
        }
    }
    // The write position is the resource length, head included.
    return m_write;
}

// The counting pass counted every "@" and section letter; those the
// compiling pass did not start a section at stand in a comment or after the
// end of the text. Their kind's count, and its table, are one larger than
// the sections that follow.
void InstrumentCompiler::warnUncompiledSections(std::size_t end) {
    SourceLocator locator(m_source);
    std::size_t compiled = 0;
    for (const std::size_t mark : m_found.marks) {
        // Both mark lists rise in offset order, so a single forward walk finds each counted mark
        // among the compiled ones.
        while (compiled < m_compiledMarks.size() && m_compiledMarks[compiled] < mark) {
            ++compiled;
        }
        if (compiled < m_compiledMarks.size() && m_compiledMarks[compiled] == mark) {
            continue;
        }
        const std::string written(m_source.substr(mark, 2));
        const Kind kind = *kindOfLetter(m_source[mark + 1]);
        const char* where = mark >= end ? "after the end of the text" : "in a comment";
        // Only the line is known here; column 0 stands for no column.
        m_warnings->add(SourcePlace{locator.at(mark).line, 0},
                        "'" + written + "' " + where + " is counted as " + kKinds[kind].section);
    }
}

void InstrumentCompiler::writeHead() {
    // Zeroing first leaves the offset of a kind with no compiled section at 0.
    for (std::size_t at = 8; at < kHeadSize; at += 2) {
        m_out.put16(at, 0);
    }
    for (int k = 0; k < KindCount; ++k) {
        m_out.put16(countField(static_cast<Kind>(k)), static_cast<std::uint16_t>(m_counts[k]));
    }
    if (!m_listing) {
        return;
    }
    writeListingFrame(*m_listing, "SI");
    for (int k = 0; k < KindCount; ++k) {
        // A kind with no sections lists "0" instead of its table label.
        line(pf::formatMessage("\tDW\t%s,%2d", m_counts[k] > 0 ? kKinds[k].table : "0", m_counts[k]));
    }
}

void InstrumentCompiler::compileSection(Kind kind) {
    if (kind == Name) {
        // A name section counts in the head but writes no data, no offset and no table.
        return; // counted, no data
    }
    const int index = m_compiled[kind]++;
    if (index == 0) {
        startKind(kind);
    }
    const std::size_t entrySize = kKinds[kind].tableEntrySize;
    // The check keeps the slot write inside the table, which is sized by the count.
    if (entrySize != 0 && index < m_counts[kind]) {
        m_out.put16(m_tables[kind] + static_cast<std::size_t>(index) * entrySize, lowWord(m_write));
    }
    switch (kind) {
    case Wave:
        compileWave();
        break;
    case Envelope:
        compileEnvelope(index);
        break;
    default:
        compileLineItems(kind, index);
        break;
    }
}

// The kind's offset in the head, and its zero-filled table.
void InstrumentCompiler::startKind(Kind kind) {
    // Runs before the first section's data, so the kind's table sits right before it.
    m_out.put16(offsetField(kind), lowWord(m_write));
    m_tables[kind] = m_write;
    const std::size_t tableSize = static_cast<std::size_t>(m_counts[kind]) * kKinds[kind].tableEntrySize;
    // The whole table is checked against the capacity before it is zero-filled.
    ResultBuffer::require(m_write + tableSize);
    for (std::size_t i = 0; i < tableSize; ++i) {
        putByte(0);
    }
    listTable(kind);
}

void InstrumentCompiler::listTable(Kind kind) {
    line(std::string("\r\n") + kKinds[kind].table + ":");
    for (int i = 0; i < m_counts[kind]; ++i) {
        switch (kind) {
        case Envelope:
            line(pf::formatMessage("\tDW\tENV_%d,ENV_REL_%d", i, i));
            break;
        case Vibrato:
            line(pf::formatMessage("\tDW\tVIB_%d", i));
            break;
        case Drum:
            line(pf::formatMessage("\tDW\tDRUM_%d", i));
            break;
        // Kinds without a table list only their label.
        default:
            return;
        }
    }
}

// Sixteen numbers over any number of lines; where something else stands,
// the rest of the wave is 0 and that character is left to the top level.
void InstrumentCompiler::compileWave() {
    std::string text = "\tDB\t";
    bool reading = true;
    // Example: "1 2 3 x" stores 1, 2, 3 and thirteen zeros; once a value is not a number, reading
    // stops for the rest of the wave.
    for (std::size_t i = 0; i < kWaveValues; ++i) {
        if (reading) {
            m_scan.skipBlanks(true);
            reading = m_scan.atNumber();
        }
        const int value = reading ? m_scan.readNumber() : 0;
        putByte(value);
        // Each stored byte is listed as three hex digits and "h".
        text += pf::formatMessage("%03Xh%s", lowByte(value), i + 1 < kWaveValues ? "," : "\r\n");
    }
    line(text);
}

// Everything up to the next "@": "$" values as words, "[" and "]" for the
// loop, ";" comments; anything else is skipped.
void InstrumentCompiler::compileEnvelope(int index) {
    line(pf::formatMessage("ENV_%d:", index));
    for (char c = m_scan.peek(); !m_scan.atEnd() && c != '@'; c = m_scan.peek()) {
        if (c == ';') {
            m_scan.skipComment();
        } else if (m_scan.atHexNumber()) {
            const int value = m_scan.readNumber();
            putWord(value);
            line(pf::formatMessage("\tDW\t%05Xh", lowWord(value)));
        } else {
            m_scan.advance();
            if (c == '[') {
                openLoop(m_envelopeLoop, "ENV_%d_l:", index);
            } else if (c == ']') {
                closeLoop(m_envelopeLoop, "\tDW\t0,ENV_%d_l", index);
                line(pf::formatMessage("ENV_REL_%d:", index));
                if (index < m_counts[Envelope]) {
                    m_out.put16(m_tables[Envelope] + static_cast<std::size_t>(index) * 4 + 2,
                                lowWord(m_write));
                }
            }
        }
    }
}

// The items of one line: the rest of the section's line, or the next line
// when the rest holds only blanks or a comment. The line ends at a line
// feed, a ";" comment or the "@" of the next section.
void InstrumentCompiler::compileLineItems(Kind kind, int index) {
    if (kind == Vibrato) {
        line(pf::formatMessage("VIB_%d:", index));
    } else if (kind == Drum) {
        line(pf::formatMessage("DRUM_%d:", index));
        m_drumValues = 0;
    } else {
        raw("\tDB\t");
    }
    m_scan.skipBlanks(false);
    // Together with the line feed below, a rest of line holding only blanks or a comment moves the
    // items to the next line.
    if (m_scan.peek() == ';') {
        m_scan.skipComment();
    }
    if (m_scan.peek() == '\n') {
        m_scan.advance();
    }
    for (char c = m_scan.peek(); !m_scan.atEnd() && c != '@'; c = m_scan.peek()) {
        if (c == ';') {
            m_scan.skipComment();
            continue;
        }
        if (m_scan.atNumber()) {
            lineValue(kind, m_scan.readNumber());
            continue;
        }
        m_scan.advance();
        // The line feed is consumed before the loop ends, so the next section's scan starts on the
        // following line.
        if (c == '\n') {
            break;
        }
        if (kind == Vibrato && c == '[') {
            openLoop(m_vibratoLoop, "VIB_%d_l:", index);
        } else if (kind == Vibrato && c == ']') {
            closeLoop(m_vibratoLoop, "\tDW\t0,VIB_%d_l", index);
        }
    }
    if (kind == Instrument) {
        // Each instrument line ends with a zero byte, and its listing line ends with "0".
        putByte(0);
        line("0");
    }
}

void InstrumentCompiler::lineValue(Kind kind, int value) {
    if (kind == Instrument) {
        putByte(value);
        raw(pf::formatMessage("%d,", listedByte(value)));
        return;
    }
    // Drum: the first two values pack into one word, the first shifted left by 13 and OR-ed with
    // the second: 2 and 100 give 4064h; third and later values are stored as bytes.
    if (kind == Drum && m_drumValues++ < 2) {
        if (m_drumValues == 1) {
            m_drumFirst = value;
            return;
        }
        const int word = (lowWord(m_drumFirst) << 13) | lowWord(value);
        putWord(word);
        line(pf::formatMessage("\tDW\t%05Xh", lowWord(word)));
        return;
    }
    putByte(value);
    line(pf::formatMessage("\tDB\t%d", listedByte(value)));
}

void InstrumentCompiler::openLoop(std::optional<std::uint16_t>& loop, const char* label, int index) {
    // The loop's start is the low 16 bits of the position of the data that follows the "[".
    loop = lowWord(static_cast<int>(m_write));
    line(pf::formatMessage(label, index));
}

void InstrumentCompiler::closeLoop(const std::optional<std::uint16_t>& loop, const char* label, int index) {
    if (!loop) {
        // The error names only the line, the form an instrument file's errors take.
        throw SourceError::inLine(m_scan.lineNumber(), "']' without '['");
    }
    putWord(0);
    putWord(*loop);
    line(pf::formatMessage(label, index));
}

} // namespace

std::size_t compileInstruments(const Source& source, ResultBuffer& out, Listing* listing, int,
                               SourceWarnings* warnings) {
    // A source that looks like UTF-16 is refused before any byte is written.
    refuseUtf16(source.text, "the instrument file");
    return InstrumentCompiler(source, out, listing, warnings).run();
}

} // namespace audpak
