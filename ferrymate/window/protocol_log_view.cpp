/*
 * A read-only text view that keeps a coloured log of protocol lines within a character budget.
 * appendLine decodes each line from CP932, drops the oldest lines until the new one fits and
 * appends it as a block in its colour. Beside the document, m_lines keeps each line's raw bytes
 * and colour, and m_lineCharacters each block's counted size; all three are trimmed together so
 * they stay in step. saveTo writes what lines() returns as RTF or plain text through a
 * ReplacementFile.
 */
#include "ferrymate/window/protocol_log_view.h"

#include "entry/replacement_file.h"
#include "ferrymate/platform/system_reason.h"
#include "ferrymate/platform/text_codec.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace pf {

ProtocolLogView::ProtocolLogView(QWidget* parent, std::size_t maxCharacters)
    : QTextEdit(parent), m_maxCharacters(maxCharacters) {
    setObjectName(QStringLiteral("ProtocolMonitor"));
    setReadOnly(true);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The Monospace style hint asks Qt for a fixed-width fallback when that family is missing.
    QFont font(QStringLiteral("IPAGothic"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(12);
    setFont(font);
    // With undo off, the document keeps no undo history for the lines added and dropped.
    document()->setUndoRedoEnabled(false);
}

void ProtocolLogView::appendLine(std::string_view bytes, LogColour colour) {
    // A line longer than the whole log keeps its end. A CP932 character is
    // at least one byte, so the decoded text is no longer than the bytes.
    std::string kept(bytes);
    // One character of the budget is held back for the block separator: with a budget of 1000, a
    // 1500-byte line keeps its last 999 bytes.
    if (kept.size() > m_maxCharacters - 1)
        kept.erase(0, kept.size() - (m_maxCharacters - 1));
    const QString text = QString::fromStdString(cp932ToUtf8(kept));
    // The +1 counts the block separator. The size is in UTF-16 units, as QString counts them.
    const std::size_t characters = static_cast<std::size_t>(text.size()) + 1;
    // The oldest lines go first. The loop stops once the log is empty, so the new line is always
    // added.
    while (!m_lines.empty() && m_characters + characters > m_maxCharacters)
        dropOldestLine();

    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setForeground(QColor(colour.red, colour.green, colour.blue));
    // The first line fills the document's initial empty block, and each later line opens a new
    // block, which matches the +1 counted for every line.
    if (!m_lines.empty())
        cursor.insertBlock();
    cursor.insertText(text, format);
    m_lines.push_back({std::move(kept), colour});
    m_lineCharacters.push_back(characters);
    m_characters += characters;
    // The view scrolls to the bottom so the newest line stays in sight.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ProtocolLogView::dropOldestLine() {
    QTextCursor cursor(document()->firstBlock());
    // With more lines, the selection runs to the start of the next block and so takes the
    // separator too. A lone line loses only its text, because the document's first block itself
    // stays.
    if (m_lines.size() > 1) {
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    } else {
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
    m_characters -= m_lineCharacters.front();
    m_lineCharacters.pop_front();
    m_lines.pop_front();
}

void ProtocolLogView::clearLog() {
    // Besides emptying the widget, the mirrors and the count are reset so the budget starts again
    // from zero.
    clear();
    m_lines.clear();
    m_lineCharacters.clear();
    m_characters = 0;
}

void ProtocolLogView::saveTo(const std::filesystem::path& file, SaveMode mode) const {
    const LogLines all = lines();
    const std::string content = mode == SaveMode::RichText ? logAsRtf(all) : logAsPlainText(all);
    ReplacementFile out(file.string());
    // The steps stop at the first one that fails, and the error names the file and the errno
    // reason.
    if (!out.open() || !out.write(content) || !out.commit())
        throw std::runtime_error(file.string() + " に書き込めません (" + SystemReason(errno) + ")");
}

} // namespace pf
