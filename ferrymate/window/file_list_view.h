#pragma once
// The list under each file pane: a report-style view of the listing's rows
// that reports Enter and Delete (whatever the modifier keys), edits names in
// place, asks for its context menu, and takes what is dropped on it.
//
// Rows are dragged with the mouse to the other pane (the whole selection
// when the press was on a selected row); they come as the other pane's
// selection. Files dragged from the desktop's file manager come as PC
// paths. A drop is reported once the drag has ended, so whatever it starts
// runs outside the drag's own loop.
//
// A right click on empty space (below the last row, right of the last
// column) clears the selection before the menu is asked for; the menu key
// and Shift+F10 ask for it at the current row. A list that scrolls keeps a
// row's height of empty space under its last row, so that a full list has
// some too. With the focus and no current row, the first row in view
// becomes current (not selected), so the focus shows.

#include <QStringList>
#include <QTreeWidget>

#include <functional>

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
    // edited, and only on rows whose flags allow it.
    void setRenamable(bool renamable);
    // A command's edit of the name of `row`.
    void editName(int row);
    // The editor of a name being edited, or null.
    QWidget* nameEditor() const;
    // Ends the edit of a name as a loss of focus does (the edited text is
    // committed), and drops a slow click that waits to start one.
    void closeNameEditor();
    // Which rows Ctrl+A selects (all when unset).
    void setSelectAllFilter(std::function<bool(int row)> takes) { m_selectAllTakes = std::move(takes); }
    void selectAll() override;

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
    // The context menu is wanted at `globalPos` (by the mouse or a key).
    void menuRequested(const QPoint& globalPos);

  protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    bool takes(const QMimeData* data) const;
    // Where a menu asked for by a key shows: under the current row when it
    // is selected and in view, else at the list's top left corner.
    QPoint keyMenuPosition() const;
    void showFocusOnFirstRow();
    // Room for a right click under the last row of a list that scrolls.
    void keepRoomUnderLastRow();
    // Accepts the event as a copy when the view takes its data.
    bool acceptCopy(QDropEvent* event) const;
    QStringList localFiles(const QMimeData* data) const;

    QString m_rowSource;
    bool m_takesFiles = false;
    // A slow click waits (for the double-click time) before it edits.
    bool m_slowClickWaits = false;
    bool m_commandEdit = false;
    QPersistentModelIndex m_editing;
    std::function<bool(int row)> m_selectAllTakes;
};

} // namespace pf
