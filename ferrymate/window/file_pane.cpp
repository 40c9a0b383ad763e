/*
 * Builds and runs one file pane. The constructor wires header clicks to sort, selection changes to
 * the status panel, menu requests to the attached popup, and finished renames to nameEdited. Data
 * goes one way: a refresh or sort changes the listing, then fill puts the records into the view
 * through the subclass's fillRows.
 */
#include "ferrymate/window/file_pane.h"

#include "ferrymate/listing/selection_status.h"
#include "ferrymate/listing/view/file_view_delegate.h"
#include "ferrymate/listing/view/file_view_fill.h"
#include "ferrymate/operations/area_listing_operation.h"
#include "ferrymate/operations/connection.h"
#include "ferrymate/operations/dialogs/shift_jis_limit.h"
#include "ferrymate/operations/pc_folder_listing_operation.h"
#include "ferrymate/operations/send_info.h"
#include "ferrymate/platform/qt_text.h"
#include "ferrymate/window/file_list_view.h"
#include "ferrymate/window/in_place_rename.h"
#include "ferrymate/window/status_panels.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>

namespace pf {
namespace {

const QString kName = QStringLiteral("名前");
const QString kSize = QStringLiteral("サイズ");
const QString kDate = QStringLiteral("日付");

} // namespace

FilePane::FilePane(const char* name, QWidget* parent, const QStringList& captions,
                   std::vector<FileColumn> columns, StatusPanels& status, int panel)
    : QObject(parent), m_view(new FileListView(parent)), m_columns(std::move(columns)), m_status(status),
      m_panel(panel) {
    m_view->setObjectName(QString::fromLatin1(name));
    m_view->setGeometry(7, 48, 271, 233);
    m_view->setItemDelegate(new FileViewDelegate(m_view));
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setIconSize(QSize(16, 16));
    m_view->setHeaderLabels(captions);
    m_view->header()->setSectionsClickable(true);
    m_view->header()->setSectionsMovable(false);
    m_view->header()->setStretchLastSection(false);
    // Column 1 holds sizes in both panes, so its header aligns right.
    m_view->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        m_view->setColumnWidth(static_cast<int>(i), m_columns[i].designWidth);

    // A click on the name, size or date column's header sorts by it; the
    // other columns do nothing.
    connect(m_view->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Sections 0, 1 and 2 (name, size, date in both panes) are cast to SortOrder. Any other
        // section returns here, such as 3 and 4 on the cartridge side.
        if (column < 0 || column > 2)
            return;
        finishNameEdit(); // the fill would drop the editor
        sort(static_cast<SortOrder>(column));
    });
    connect(m_view, &QTreeWidget::itemSelectionChanged, this, [this] {
        updateSelectionStatus();
        emit selectionChanged();
    });
    connect(m_view, &FileListView::menuRequested, this, [this](const QPoint& at) {
        // When no menu is attached, the request is dropped. That happens after choosePopup(false)
        // or before setPopups.
        if (m_attached)
            m_attached->popup(at);
    });
    // The filter watches the viewport rather than the view, because presses and resizes of the
    // list area arrive there.
    m_view->viewport()->installEventFilter(this);

    // Names are edited through editName, and by the list's own click and
    // key (F2).
    m_view->setRenamable(true);
    m_rename = new InPlaceRename(*m_view);
    connect(m_rename, &InPlaceRename::renamed, this, &FilePane::nameEdited);
}

// A press reports pressed, and a viewport resize refits the columns. The event always goes on to
// the base filter, so the view still gets it.
bool FilePane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonPress)
        emit pressed();
    else if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        fitColumns(*m_view, m_columns);
    return QObject::eventFilter(watched, event);
}

void FilePane::sort(SortOrder order) {
    m_sortOrder = order;
    // The listing is sorted in place, so after the refill row i again shows record i.
    FileListVector& records = listing();
    if (order == SortOrder::Size)
        records.SortBySize();
    else if (order == SortOrder::Date)
        records.SortByDate();
    else
        records.SortByName();
    fill();
}

void FilePane::fill() {
    // The columns are fitted after fillRows because they fit the texts just filled.
    fillRows();
    fitColumns(*m_view, m_columns);
    updateSelectionStatus();
}

void FilePane::clearView() {
    m_view->clear();
}

void FilePane::updateSelectionStatus() {
    const std::vector<std::size_t> rows = selectedRows();
    m_status.setPanelText(m_panel, qtText(selectionStatusText(listing(), rows)));
}

std::vector<std::size_t> FilePane::selectedRows() const {
    return pf::selectedRows(*m_view);
}

std::vector<FileInfo> FilePane::selectedRecords() const {
    const FileListVector& records = listing();
    std::vector<FileInfo> chosen;
    // A selected row past the end of the listing is skipped rather than indexed.
    for (std::size_t row : selectedRows())
        if (row < records.size())
            chosen.push_back(records[row]);
    return chosen;
}

void FilePane::editName() {
    // Only the first selected row is edited. For example, with rows 2 and 5 selected the edit
    // starts on row 2. With no selection, nothing happens.
    const std::vector<std::size_t> rows = selectedRows();
    if (!rows.empty())
        m_rename->start(rows.front());
}

void FilePane::finishNameEdit() {
    m_rename->finish();
}

void FilePane::showName(std::size_t row, const QString& name) {
    if (QTreeWidgetItem* item = m_view->topLevelItem(static_cast<int>(row)))
        item->setText(0, name);
}

void FilePane::setPopups(QMenu* listMenu, QMenu* itemMenu) {
    m_listPopup = listMenu;
    m_itemPopup = itemMenu;
    m_attached = listMenu;
}

void FilePane::choosePopup(bool available) {
    // An empty selection gets the list menu, and any selection gets the item menu.
    if (!available)
        m_attached = nullptr;
    else
        m_attached = selectedRows().empty() ? m_listPopup : m_itemPopup;
}

LocalPane::LocalPane(QWidget* parent, StatusPanels& status, ImageList& images, ShellIcons& icons)
    : FilePane("LocalFileView", parent, {kName, kSize, kDate}, {{100, true}, {60, false}, {120, false}},
               status, StatusPanel::PcSelection),
      m_images(images), m_icons(icons) {
    // Ctrl+A takes the files: folders (and "..") cannot be sent.
    view()->setSelectAllFilter([this](int row) {
        // Ctrl+A leaves out a row outside the listing, and one whose record is a directory.
        return row >= 0 && static_cast<std::size_t>(row) < m_listing.size() &&
               !m_listing[static_cast<std::size_t>(row)].isDirectory;
    });
}

void LocalPane::refresh(const std::string& folder, Prompt& prompt) {
    clearView();
    // The view was emptied first, so a failed read leaves an empty list rather than the previous
    // folder's rows.
    if (!ReadPcFolder(folder, m_listing, prompt))
        return;
    m_folder = folder;
    sort(sortOrder());
}

void LocalPane::fillRows() {
    fillLocalRows(*view(), m_listing, qtText(m_folder), m_images, m_icons);
}

RemotePane::RemotePane(QWidget* parent, StatusPanels& status, const ImageList& images)
    : FilePane("RemoteFileView", parent,
               {kName, kSize, kDate, QStringLiteral("属性"), QStringLiteral("説明")},
               {{100, true}, {60, false}, {120, false}, {50, false}, {100, true}}, status,
               StatusPanel::CartridgeSelection),
      m_images(images) {
    // A cartridge name holds at most 16 Shift-JIS bytes.
    static_cast<FileViewDelegate*>(view()->itemDelegate())->setEditorPreparation([](QWidget* editor) {
        // Only a QLineEdit editor gets the validator. The validator is parented to the line edit
        // and caps the name at kSendNameLimit.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setValidator(new ShiftJisLimit(kSendNameLimit, line));
    });
}

void RemotePane::refresh(const std::string& area, Connection& connection, OperationHost& host) {
    // The read's result is kept, but connected() is checked first. Without a connection, nothing
    // is sorted or filled.
    const bool read = ReadCartridgeArea(area, m_listing, connection, host);
    if (!connection.connected())
        return; // never connected, or the device vanished and the view was emptied
    // A full read is sorted. A failed one is filled in listing order, so each row still matches
    // its record.
    if (read)
        sort(sortOrder());
    else
        fill(); // rows and records stay one to one: the view shows what was read
}

void RemotePane::fillRows() {
    fillRemoteRows(*view(), m_listing, m_images);
}

} // namespace pf
