/*
 * Compiles either a music score or a set of sound effects into the result buffer and its listing,
 * choosing by the effect count. Both paths zero a header, write placeholder listing lines and run
 * the command loop. finishPart then closes the last block and gives the slot table, and the header
 * bytes and listing lines are rewritten with the final tempo and slots. startPart resets the track
 * state for the score and for each effect, while a pending slide and the loop skip are kept over
 * the whole text. Every event passes through startEvent, which links the track's pending block
 * jump and holds an effect to two tracks.
 */
#include "tools/audpak/mml/score_compiler.h"

#include "tools/audpak/listing_frame.h"
#include "tools/audpak/mml/listing_text.h"
#include "tools/audpak/source_error.h"

namespace audpak::mml {

namespace {

// The music header has a tempo word at 8, one track byte per slot from 12, one offset word per
// slot from 16, and events from 24. A sound-effect set keeps its count at 8 and a table of header
// offsets from 10.
constexpr std::size_t kTempoAt = 8;
constexpr std::size_t kMusicSlotTracksAt = 12;
// Each letter gets its semitone above a base of 12 for C; any letter not listed, B included, gets
// 23.
constexpr std::size_t kMusicSlotOffsetsAt = 16;
constexpr std::size_t kMusicEventsAt = 24;
constexpr std::size_t kEffectTableAt = 10;
constexpr std::size_t kMusicSlots = 4;
constexpr std::size_t kEffectSlots = 2;

} // namespace

ScoreCompiler::ScoreCompiler(const Source& source, ResultBuffer& out, Listing* listing, int soundEffects,
                             SourceWarnings* warnings)
    : m_reader(source), m_writer(out, listing), m_warnings(warnings),
      m_soundEffects(soundEffects > 0 ? soundEffects : 0) {}

std::size_t ScoreCompiler::compile() {
    try {
        if (m_soundEffects > 0) {
            compileEffects();
        } else {
            compileMusic();
        }
    } catch (const BufferFull&) {
        // A BufferFull thrown by any write becomes a source error at the command being read.
        fail(m_commandOffset, "the resource passes 65534 bytes");
    }
    // The writer's position after the last byte is the size of the resource.
    return m_writer.position();
}

void ScoreCompiler::fail(std::size_t textOffset, std::string_view what) const {
    // The text offset becomes a line and column, and the error is thrown, so this never returns.
    const SourcePlace place = m_reader.placeOf(textOffset);
    throw SourceError::atColumn(place.line, place.column, std::string(what));
}

void ScoreCompiler::warn(std::size_t textOffset, std::string message) {
    if (m_warnings) {
        m_warnings->add(m_reader.placeOf(textOffset), std::move(message));
    }
}

// A "[" still open at the end of the score or of a sound effect: its loop
// has a start and no end.
void ScoreCompiler::warnUnclosedLoops() {
    for (const TrackState& state : m_tracks) {
        for (std::size_t level = 0; level < state.openLoops; ++level) {
            warn(state.loopTextOffsets[level], "'[' is never closed by ']'");
        }
    }
}

void ScoreCompiler::startPart() {
    // The score and each effect start with fresh track states and the default tempo.
    m_tracks = TrackStates{};
    m_blockWritten = false;
    m_headerTempo = kDefaultTempo;
}

void ScoreCompiler::compileMusic() {
    const std::uint64_t frameAt = m_writer.listingPosition();
    m_writer.line(listingFrameText("MD"));
    startPart();
    m_track = 0;
    m_headerAt = kTempoAt;
    // Bytes 8 to 23 start at zero, so any slot left unused stays empty.
    for (std::size_t at = kTempoAt; at < kMusicEventsAt; ++at) {
        m_writer.patch(at, {0});
    }
    m_writer.patchWord(kTempoAt, kDefaultTempo);
    m_headerLinesAt = m_writer.listingPosition();
    // These are placeholders: the tempo and slots are known only after the commands, when the
    // frame and header lines are rewritten.
    m_writer.line(musicHeaderText(kDefaultTempo, SlotTable{}));
    m_writer.lineFormat("TRACK%d:", m_track);
    m_writer.moveTo(kMusicEventsAt);

    runCommands();

    const SlotTable slots = finishPart(kMusicSlots);
    writeHeaderTempo(m_headerTempo);
    for (std::size_t slot = 0; slot < kMusicSlots; ++slot) {
        m_writer.patch(kMusicSlotTracksAt + slot, {slots.tracks[slot]});
        m_writer.patchWord(kMusicSlotOffsetsAt + 2 * slot, slots.offsets[slot]);
    }
    m_writer.listingEnd();
    m_writer.rewrite(frameAt,
                     listingFrameText("MD") + "\r\n" + musicHeaderText(m_headerTempo, slots) + "\r\n");
}

void ScoreCompiler::compileEffects() {
    const auto count = static_cast<std::size_t>(m_soundEffects);
    // For 3 effects the table fills bytes 10 to 15 and the events start at 16.
    const std::size_t eventsAt = kEffectTableAt + 2 * count;
    ResultBuffer::require(eventsAt);
    const std::uint64_t frameAt = m_writer.listingPosition();
    m_writer.line(listingFrameText("SE"));
    m_writer.lineFormat("\tDW\t%d", m_soundEffects);
    for (int effect = 0; effect < m_soundEffects; ++effect) {
        m_writer.lineFormat("\tDW\tse_%d", effect);
    }
    for (std::size_t at = kTempoAt; at < eventsAt; ++at) {
        m_writer.patch(at, {0});
    }
    // The effect count goes into the word where music keeps its tempo.
    m_writer.patchWord(kTempoAt, count);
    m_writer.moveTo(eventsAt);

    // The loop stops after the last effect, or earlier when the text ends; table entries of
    // effects never reached stay zero.
    for (int effect = 0;; ++effect) {
        const ScoreEnd end = compileEffect(effect);
        if (end != ScoreEnd::EndOfEffect || effect + 1 >= m_soundEffects) {
            break;
        }
    }
    m_writer.listingEnd();
    m_writer.rewrite(frameAt, listingFrameText("SE") + "\r\n");
}

ScoreCompiler::ScoreEnd ScoreCompiler::compileEffect(int index) {
    startPart();
    // Every effect begins on track 2.
    m_track = 2;
    m_effect = index;
    m_headerAt = m_writer.position();
    m_writer.patchWord(kEffectTableAt + 2 * static_cast<std::size_t>(index), m_headerAt);
    // The 8-byte effect header holds a tempo word at +0, slot track bytes at +2 and +3, and slot
    // offset words at +4 and +6; all are patched after the commands.
    m_writer.bytes({low8(kDefaultTempo), 0, 0, 0, 0, 0, 0, 0});
    m_writer.lineFormat("\r\nse_%d\tproc", index);
    m_headerLinesAt = m_writer.listingPosition();
    m_writer.line(effectHeaderText(kDefaultTempo, SlotTable{}));
    m_writer.lineFormat("TRACK%d:", m_track);

    const ScoreEnd end = runCommands();

    const SlotTable slots = finishPart(kEffectSlots);
    writeHeaderTempo(m_headerTempo);
    for (std::size_t slot = 0; slot < kEffectSlots; ++slot) {
        m_writer.patch(m_headerAt + 2 + slot, {slots.tracks[slot]});
        m_writer.patchWord(m_headerAt + 4 + 2 * slot, slots.offsets[slot]);
    }
    m_writer.rewrite(m_headerLinesAt, effectHeaderText(m_headerTempo, slots) + "\r\n");
    m_writer.lineFormat("se_%d\tendp", index);
    return end;
}

SlotTable ScoreCompiler::finishPart(std::size_t slotCount) {
    requireNoPendingSlide();
    warnUnclosedLoops();
    // Only a part whose current block has events gets a closing 0xFF byte.
    if (m_blockWritten) {
        m_writer.bytes({0xFF});
        m_writer.line("\tBREAK");
    }
    return fillSlots(m_tracks, slotCount);
}

void ScoreCompiler::writeHeaderTempo(std::int32_t tempo) {
    m_writer.patchWord(m_headerAt, static_cast<std::uint16_t>(static_cast<std::uint32_t>(tempo)));
}

void ScoreCompiler::startEvent() {
    requireNoPendingSlide();
    TrackState& current = track();
    // The first event of a block links the track's pending jump. The 0xFF placeholder becomes 0xFE
    // followed by this event's position, so the track's earlier block continues here.
    if (!m_blockWritten) {
        if (current.pendingJump) {
            m_writer.patch(*current.pendingJump, {0xFE});
            m_writer.patchWord(*current.pendingJump + 1, m_writer.position());
            current.pendingJump.reset();
        }
        m_blockWritten = true;
    }
    // On a track's first event in a sound effect, this fails if two slots are already in use
    // before the track is counted.
    if (!current.firstEvent) {
        if (m_soundEffects > 0 && fillSlots(m_tracks, kEffectSlots).used >= kEffectSlots) {
            fail(m_commandOffset,
                 pf::formatMessage("sound effect %d uses a third track (track %d); an effect has two",
                                   m_effect, m_track));
        }
        current.firstEvent = m_writer.position();
    }
}

void ScoreCompiler::event(std::initializer_list<std::uint8_t> bytes) {
    startEvent();
    m_writer.bytes(bytes);
}

} // namespace audpak::mml
