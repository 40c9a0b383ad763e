/*
 * Writes event bytes into the result buffer at a running position and passes listing text on to an
 * optional Listing; every listing call does nothing without one, and listingPosition then reports
 * 0. bytes appends at the running position, while patch and patchWord overwrite bytes at any
 * offset for values known only later. A write that would pass the buffer's capacity throws
 * BufferFull before any of its bytes is stored.
 */
#include "tools/audpak/mml/event_writer.h"

#include "tools/audpak/listing_frame.h"
#include "tools/audpak/mml/listing_text.h"

#include <cstdarg>

namespace audpak::mml {

std::uint8_t low8(std::int64_t value) {
    // Negative values keep their two's-complement low byte: -1 gives 0xFF.
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) & 0xFFu);
}

void EventWriter::patch(std::size_t at, std::initializer_list<std::uint8_t> values) {
    if (at + values.size() > ResultBuffer::capacity()) {
        throw BufferFull{};
    }
    for (const std::uint8_t value : values) {
        m_out.put8(at++, value);
    }
}

void EventWriter::bytes(std::initializer_list<std::uint8_t> values) {
    patch(m_position, values);
    m_position += values.size();
}

void EventWriter::patchWord(std::size_t at, std::size_t value) {
    // Little-endian, low byte first: 0x1234 is stored as 0x34, 0x12.
    patch(at, {low8(static_cast<std::int64_t>(value)), low8(static_cast<std::int64_t>(value >> 8))});
}

void EventWriter::line(std::string_view text) {
    if (m_listing) {
        m_listing->line(text);
    }
}

void EventWriter::lineFormat(const char* format, ...) {
    if (!m_listing) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    m_listing->line(pf::formatMessageList(format, arguments));
    va_end(arguments);
}

void EventWriter::listingEnd() {
    if (m_listing) {
        writeListingEnd(*m_listing);
    }
}

std::uint64_t EventWriter::listingPosition() {
    return m_listing ? m_listing->position() : 0;
}

void EventWriter::rewrite(std::uint64_t at, std::string_view text) {
    if (m_listing) {
        m_listing->rewrite(at, text);
    }
}

} // namespace audpak::mml
