#include "ferrymate/window/in_place_rename.h"

#include "ferrymate/window/file_list_view.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include <utility>

namespace pf {

InPlaceRename::InPlaceRename(FileListView& view) : QObject(&view), m_view(view) {
    connect(&m_view, &FileListView::nameEditStarted, this, [this](std::size_t row) {
        const QTreeWidgetItem* item = m_view.topLevelItem(static_cast<int>(row));
        m_open = Edit{row, item ? item->text(0) : QString()};
    });
    // The delegate commits an editor again when it loses the focus on
    // closing: only the first commit of an edit counts, and none after a
    // cancel.
    QAbstractItemDelegate* delegate = m_view.itemDelegate();
    connect(delegate, &QAbstractItemDelegate::commitData, this, &InPlaceRename::committed);
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] { m_open.reset(); });
    m_view.installEventFilter(this);
}

void InPlaceRename::start(std::size_t row) {
    m_view.editName(static_cast<int>(row));
}

void InPlaceRename::committed(QWidget* editor) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !m_open)
        return;
    const Edit started = *std::exchange(m_open, std::nullopt);
    if (line->text() == started.text)
        return;
    m_pending = Edit{started.row, line->text()};
    // Reported once the editor has gone, outside the delegate's signals.
    QTimer::singleShot(0, this, &InPlaceRename::report);
}

void InPlaceRename::finish() {
    m_view.closeNameEditor();
    report();
}

void InPlaceRename::report() {
    if (!m_pending || !m_view.isEnabled())
        return;
    const Edit edit = *std::exchange(m_pending, std::nullopt);
    emit renamed(edit.row, edit.text);
}

bool InPlaceRename::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_view && event->type() == QEvent::EnabledChange && m_view.isEnabled() && m_pending)
        QTimer::singleShot(0, this, &InPlaceRename::report);
    return QObject::eventFilter(watched, event);
}

} // namespace pf
