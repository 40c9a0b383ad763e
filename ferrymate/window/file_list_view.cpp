#include "ferrymate/window/file_list_view.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace pf {
namespace {

const QString kRowsType = QString::fromLatin1(kFileRowsMimeType);
constexpr int kNameColumn = 0;

} // namespace

FileListView::FileListView(QWidget* parent) : QTreeWidget(parent) {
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
    const QModelIndex name = index.siblingAtColumn(kNameColumn);
    if (!QTreeWidget::edit(name, trigger, event))
        return false;
    // A slow click opens the editor only once its wait is over, through
    // here again.
    if (state() == EditingState)
        emit nameEditStarted(static_cast<std::size_t>(name.row()));
    return true;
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
    QTreeWidget::keyPressEvent(event);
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
