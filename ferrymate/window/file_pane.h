#pragma once
// One side of the main window: its file view, the listing the view shows,
// the sort order, the two context menus (one for the empty list, one for a
// selection) and the status panel of the selection. Row i of the view shows
// record i of the listing. The window holds two: the PC folder (LocalPane)
// and the cartridge area (RemotePane); everything else is written once here.

#include "ferrymate/listing/file_info.h"
#include "ferrymate/listing/local_file_list_vector.h"
#include "ferrymate/listing/remote_file_list_vector.h"
#include "ferrymate/listing/sort_orders.h"
#include "ferrymate/listing/view/column_fit.h"

#include <QObject>
#include <QStringList>

#include <cstddef>
#include <string>
#include <vector>

class QMenu;

namespace pf {

class FileListView;
class ImageList;
class InPlaceRename;
class ShellIcons;
class StatusPanels;
class Connection;
class OperationHost;
class Prompt;

class FilePane : public QObject {
    Q_OBJECT
  public:
    // Builds the view `name` in `parent` with `captions` over `columns`; the
    // selection is summed up in `panel` of `status`. The columns fit their
    // texts after every fill and resize (column_fit.h).
    FilePane(const char* name, QWidget* parent, const QStringList& captions, std::vector<FileColumn> columns,
             StatusPanels& status, int panel);

    FileListView* view() const { return m_view; }
    virtual FileListVector& listing() = 0;
    virtual const FileListVector& listing() const = 0;

    // Keeps the order, sorts the listing and fills the view anew.
    void sort(SortOrder order);
    SortOrder sortOrder() const { return m_sortOrder; }
    // Every record into the view, then the status panel.
    void fill();
    // Empties the view (the listing keeps its records).
    void clearView();
    // The selection's size and the free space, in the pane's status panel.
    void updateSelectionStatus();

    // The rows selected, ascending, and their records in that order.
    std::vector<std::size_t> selectedRows() const;
    std::vector<FileInfo> selectedRecords() const;

    // Starts editing the name of the first selected row in place; a name
    // changed by the edit is reported by nameEdited (see in_place_rename.h).
    void editName();
    // Ends an open edit of a name before a command starts: a changed name
    // is reported at once.
    void finishNameEdit();
    // Shows `name` in the name column of `row` (the old name again after a
    // rename that failed).
    void showName(std::size_t row, const QString& name);

    // The two context menus, and the one attached now (null: none).
    void setPopups(QMenu* listMenu, QMenu* itemMenu);
    QMenu* listPopup() const { return m_listPopup; }
    QMenu* itemPopup() const { return m_itemPopup; }
    QMenu* attachedPopup() const { return m_attached; }
    // Attaches the menu that fits the selection, or none at all when
    // `available` is false.
    void choosePopup(bool available = true);

  signals:
    // A mouse press in the list, or a change of its selection (after the
    // status panel): the moments to choose the context menu.
    void pressed();
    void selectionChanged();
    // The in-place edit of the name of `row` ended with `text`.
    void nameEdited(std::size_t row, const QString& text);

  protected:
    virtual void fillRows() = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    FileListView* m_view = nullptr;
    std::vector<FileColumn> m_columns;
    StatusPanels& m_status;
    int m_panel = 0;
    SortOrder m_sortOrder = SortOrder::Name;
    InPlaceRename* m_rename = nullptr;
    QMenu* m_listPopup = nullptr;
    QMenu* m_itemPopup = nullptr;
    QMenu* m_attached = nullptr;
};

// The PC side: the folder last listed and its shell icons.
class LocalPane final : public FilePane {
    Q_OBJECT
  public:
    LocalPane(QWidget* parent, StatusPanels& status, ImageList& images, ShellIcons& icons);

    LocalFileListVector& listing() override { return m_listing; }
    const LocalFileListVector& listing() const override { return m_listing; }
    // The folder of the last refresh; transfers and PC file operations work
    // in it.
    const std::string& folder() const { return m_folder; }

    // Empties the view, reads `folder` and shows it sorted. A folder that
    // cannot be read is reported through `prompt`; the view stays empty and
    // the folder keeps its last value.
    void refresh(const std::string& folder, Prompt& prompt);

  protected:
    void fillRows() override;

  private:
    LocalFileListVector m_listing;
    ImageList& m_images;
    ShellIcons& m_icons;
    std::string m_folder;
};

// The cartridge side: one area, read through the connection's port.
class RemotePane final : public FilePane {
    Q_OBJECT
  public:
    RemotePane(QWidget* parent, StatusPanels& status, const ImageList& images);

    RemoteFileListVector& listing() override { return m_listing; }
    const RemoteFileListVector& listing() const override { return m_listing; }

    // Reads `area` through `connection` in a command frame of `host` and
    // shows it sorted; after a failure (shown by the listing's failure
    // table) the view shows what was read. Not connected: the view is left
    // as it is (empty).
    void refresh(const std::string& area, Connection& connection, OperationHost& host);

  protected:
    void fillRows() override;

  private:
    RemoteFileListVector m_listing;
    const ImageList& m_images;
};

} // namespace pf
