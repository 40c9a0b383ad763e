#include "ferrymate/window/file_list_view.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace pf {
namespace {

const QString kRowsType = QString::fromLatin1(kFileRowsMimeType);
constexpr int kNameColumn = 0;

} // namespace

FileListView::FileListView(QWidget* parent) : QTreeWidget(parent) {
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setVerticalScrollMode(ScrollPerPixel);
    // The tree sets the range at many moments; it is widened after each.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &FileListView::keepRoomUnderLastRow);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setDropIndicatorShown(false);
    setAcceptDrops(true);
    setEditTriggers(NoEditTriggers);
}

void FileListView::setRenamable(bool renamable) {
    setEditTriggers(renamable ? EditTriggers(SelectedClicked | EditKeyPressed) : NoEditTriggers);
}

bool FileListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!index.isValid())
        return QTreeWidget::edit(index, trigger, event);
    // Only names are edited: a slow click elsewhere in the row does
    // nothing, F2 or a command edits the row's name.
    if (index.column() != kNameColumn && trigger == SelectedClicked)
        return false;
    // The end of a slow click's wait comes back here without an event: it
    // edits only while the click still counts, and never while the list is
    // disabled for a command.
    if (trigger == AllEditTriggers && !event && !m_commandEdit &&
        (!std::exchange(m_slowClickWaits, false) || !isEnabled()))
        return false;
    const QModelIndex name = index.siblingAtColumn(kNameColumn);
    if (!QTreeWidget::edit(name, trigger, event))
        return false;
    if (state() == EditingState) {
        m_editing = name;
        emit nameEditStarted(static_cast<std::size_t>(name.row()));
    } else if (trigger == SelectedClicked) {
        m_slowClickWaits = true;
    }
    return true;
}

void FileListView::editName(int row) {
    const QModelIndex name = model()->index(row, kNameColumn);
    if (!name.isValid())
        return;
    m_commandEdit = true;
    edit(name, AllEditTriggers, nullptr);
    m_commandEdit = false;
}

QWidget* FileListView::nameEditor() const {
    return state() == EditingState && m_editing.isValid() ? indexWidget(m_editing) : nullptr;
}

void FileListView::closeNameEditor() {
    m_slowClickWaits = false;
    QWidget* editor = nameEditor();
    if (!editor)
        return;
    // What the delegate does when its editor loses the focus.
    QAbstractItemDelegate* delegate = itemDelegateForIndex(m_editing);
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void FileListView::acceptDrops(const QString& source, bool files) {
    m_rowSource = source;
    m_takesFiles = files;
}

QStringList FileListView::mimeTypes() const {
    return {kRowsType};
}

QMimeData* FileListView::mimeData(const QList<QTreeWidgetItem*>&) const {
    auto* data = new QMimeData;
    data->setData(kRowsType, objectName().toUtf8());
    return data;
}

void FileListView::keyPressEvent(QKeyEvent* event) {
    // The Return that ends an edit of a name reaches the view too.
    if (state() == QAbstractItemView::EditingState) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        emit deletePressed();
        return;
    }
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        emit menuRequested(keyMenuPosition());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void FileListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && !indexAt(event->position().toPoint()).isValid())
        clearSelection();
    QTreeWidget::mousePressEvent(event);
}

void FileListView::contextMenuEvent(QContextMenuEvent* event) {
    // The menu key comes as a key press too (handled there, also where the
    // platform sends no menu event for it).
    if (event->reason() == QContextMenuEvent::Keyboard)
        return;
    emit menuRequested(event->globalPos());
}

QPoint FileListView::keyMenuPosition() const {
    const QModelIndex current = currentIndex();
    const QRect row = visualRect(current);
    if (current.isValid() && selectionModel()->isSelected(current) && viewport()->rect().intersects(row))
        return viewport()->mapToGlobal(QPoint(row.left() + 16, row.bottom()));
    return viewport()->mapToGlobal(QPoint(4, 4));
}

void FileListView::selectAll() {
    if (!m_selectAllTakes) {
        QTreeWidget::selectAll();
        return;
    }
    QItemSelection rows;
    for (int row = 0; row < topLevelItemCount(); ++row)
        if (m_selectAllTakes(row))
            rows.select(model()->index(row, 0), model()->index(row, model()->columnCount() - 1));
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
}

void FileListView::focusInEvent(QFocusEvent* event) {
    QTreeWidget::focusInEvent(event);
    showFocusOnFirstRow();
}

void FileListView::showFocusOnFirstRow() {
    if (currentIndex().isValid() || topLevelItemCount() == 0)
        return;
    // The first row in view, and the list stays where it was scrolled to.
    QModelIndex first = indexAt(QPoint(1, 1)).siblingAtColumn(0);
    if (!first.isValid())
        first = model()->index(0, 0);
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    setAutoScroll(scrolls);
}

void FileListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QTreeWidget::rowsInserted(parent, start, end);
    // A list refilled while it has the focus has no current row.
    if (hasFocus())
        showFocusOnFirstRow();
}

void FileListView::paintEvent(QPaintEvent* event) {
    QTreeWidget::paintEvent(event);
    if (!hasFocus() || topLevelItemCount() > 0)
        return;
    // An empty list shows its focus around its whole space.
    QPainter painter(viewport());
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = viewport()->rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

void FileListView::keepRoomUnderLastRow() {
    const int rows = topLevelItemCount();
    if (rows == 0)
        return;
    const int rowHeight = sizeHintForRow(0);
    const int room = rows * rowHeight + rowHeight - viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    if (room > bar->maximum())
        bar->setMaximum(room);
}

QStringList FileListView::localFiles(const QMimeData* data) const {
    QStringList paths;
    if (!m_takesFiles || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

bool FileListView::takes(const QMimeData* data) const {
    if (!m_rowSource.isEmpty() && data->hasFormat(kRowsType))
        return QString::fromUtf8(data->data(kRowsType)) == m_rowSource;
    return !localFiles(data).isEmpty();
}

bool FileListView::acceptCopy(QDropEvent* event) const {
    if (!takes(event->mimeData())) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

void FileListView::dragEnterEvent(QDragEnterEvent* event) {
    acceptCopy(event);
}

void FileListView::dragMoveEvent(QDragMoveEvent* event) {
    acceptCopy(event);
}

void FileListView::dropEvent(QDropEvent* event) {
    if (!acceptCopy(event))
        return;
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(kRowsType)) {
        QTimer::singleShot(0, this, &FileListView::rowsDropped);
        return;
    }
    QTimer::singleShot(0, this, [this, paths = localFiles(data)] { emit filesDropped(paths); });
}

} // namespace pf
