// Track switches, which split a track into blocks joined by jumps, and the
// loops with their ":" skip.
#include "tools/audpak/mml/score_compiler.h"

namespace audpak::mml {

namespace {

constexpr std::uint8_t kJumpCode = 0xFF; // a block end until it is linked
constexpr std::uint8_t kSkipCode = 0xFB;
constexpr std::uint8_t kLoopStartCode = 0xFC;
constexpr std::uint8_t kLoopEndCode = 0xFD;

} // namespace

void ScoreCompiler::switchTrack(int next) {
    // Switching to the current track does nothing, so no block is broken.
    if (next == m_track) {
        return;
    }
    requireNoPendingSlide();
    if (m_blockWritten) {
        // These five bytes end the old block. startEvent turns them into a jump when the old track
        // writes again; otherwise they stay a block end.
        track().pendingJump = m_writer.position();
        m_writer.bytes({kJumpCode, 0, 0, 0, 0});
        m_writer.line("\tBREAK");
    }
    m_track = next;
    m_blockWritten = false;
    m_writer.lineFormat("TRACK%d:", m_track);
}

void ScoreCompiler::loopStart() {
    const Argument argument = m_reader.readArgument();
    // A '[' without digits repeats its loop twice.
    const std::int32_t count = argument.hasDigits ? argument.signedValue() : 2;
    TrackState& current = track();
    if (current.openLoops >= kLoopLevels) {
        warn(m_commandOffset, "'[' is ignored: loops nest at most two deep (the next ']' closes the second)");
        return;
    }
    event({kLoopStartCode, low8(count)});
    // The loop body starts after the loop-start event, and the matching ']' jumps back to it.
    const std::size_t body = m_writer.position();
    current.loopTextOffsets[current.openLoops] = m_commandOffset;
    current.loopBodies[current.openLoops++] = body;
    m_writer.lineFormat("\tREPT1\t%d", count);
    m_writer.lineFormat("TRACK%d_%zu:", m_track, body);
}

void ScoreCompiler::loopEnd() {
    TrackState& current = track();
    if (current.openLoops == 0) {
        warn(m_commandOffset, "']' without an open '[' is ignored");
        return;
    }
    const std::size_t body = current.loopBodies[--current.openLoops];
    // The body position is written as a little-endian word, low byte first.
    event({kLoopEndCode, low8(static_cast<std::int64_t>(body)), low8(static_cast<std::int64_t>(body >> 8))});
    m_writer.lineFormat("\tREPT2\tTRACK%d_%zu", m_track, body);
    // A ':' inside the loop jumps past this loop end.
    if (m_skipOperand) {
        m_writer.patchWord(*m_skipOperand, m_writer.position());
        m_skipOperand.reset();
        m_writer.line("@@:");
    }
}

void ScoreCompiler::loopSkip() {
    event({kSkipCode, 0, 0});
    // The skip's two operand bytes first point just after the skip, until the next ']' patches
    // them. A later ':' before that ']' becomes the one that is patched.
    const std::size_t operand = m_writer.position() - 2;
    m_writer.patchWord(operand, m_writer.position());
    m_skipOperand = operand;
    m_writer.line("\tREPT_SKIP\t@f");
}

} // namespace audpak::mml
