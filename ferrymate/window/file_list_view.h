#pragma once
// The list under each file pane: a report-style view of the listing's rows
// that reports Enter and Delete (whatever the modifier keys), edits names in
// place, and takes what is dropped on it. Rows dragged from the other pane
// come as the other pane's selection; files dragged from the desktop's file
// manager come as PC paths. A drop is reported once the drag has ended, so
// whatever it starts runs outside the drag's own loop.

#include <QStringList>
#include <QTreeWidget>

namespace pf {

// The format of rows dragged from one file view to another; its data is the
// objectName of the view they come from.
inline constexpr const char* kFileRowsMimeType = "application/x-ferrymate-file-rows";

class FileListView : public QTreeWidget {
    Q_OBJECT
  public:
    explicit FileListView(QWidget* parent = nullptr);

    // What the view takes: rows from the view named `source` (empty: none),
    // and local files from the desktop.
    void acceptDrops(const QString& source, bool files);

    // Whether the list's own F2 and slow second click on a selected name
    // (not a double click) start editing the name in place; off at first,
    // when names are edited only at a command. Only the name column is ever
    // edited.
    void setRenamable(bool renamable);

  signals:
    // Enter or Return on the view.
    void enterPressed();
    // Delete on the view.
    void deletePressed();
    // An in-place edit of the name of `row` has begun.
    void nameEditStarted(std::size_t row);
    // Rows of the source view were dropped here (they are its selection).
    void rowsDropped();
    // Local files were dropped here, as absolute paths in their order.
    void filesDropped(const QStringList& paths);

  protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    bool takes(const QMimeData* data) const;
    // Accepts the event as a copy when the view takes its data.
    bool acceptCopy(QDropEvent* event) const;
    QStringList localFiles(const QMimeData* data) const;

    QString m_rowSource;
    bool m_takesFiles = false;
    bool m_renamable = false;
};

} // namespace pf
