/*
 * Fills a tree view from a listing, one row per record, and adds all the rows in one batch.
 * FillBracket clears the view first, shows the wait cursor and suspends redrawing. Its destructor
 * restores both when the fill leaves scope, even through an exception. Cartridge rows have five
 * columns converted from CP932, all with the file image. Local rows have three columns: folders
 * get the folder image, and files get shell icons, each distinct icon added to the image list
 * once. selectedRows returns the selection as ascending row numbers.
 */
#include "ferrymate/listing/view/file_view_fill.h"

#include "ferrymate/listing/byte_size_text.h"
#include "ferrymate/listing/local_file_list_vector.h"
#include "ferrymate/listing/remote_file_list_vector.h"
#include "ferrymate/listing/view/image_list.h"
#include "ferrymate/listing/view/shell_icons.h"
#include "ferrymate/platform/text_codec.h"

#include <QApplication>
#include <QTreeWidget>

#include <algorithm>

namespace pf {
namespace {

// The size column, right-aligned in every row by newRow.
constexpr int kSizeColumn = 1;

// The busy pointer and suspended redrawing for the length of one fill.
class FillBracket {
  public:
    // Clearing here means every fill starts from an empty view, so no rows of an earlier listing
    // remain.
    explicit FillBracket(QTreeWidget& view) : m_view(view) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_view.setUpdatesEnabled(false);
        m_view.clear();
    }
    // Restores redrawing and the pointer in reverse order of setting them, on every exit from the
    // fill.
    ~FillBracket() {
        m_view.setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    FillBracket(const FillBracket&) = delete;
    FillBracket& operator=(const FillBracket&) = delete;

  private:
    QTreeWidget& m_view;
};

QString fromCartridge(const std::string& bytes) {
    return QString::fromStdString(cp932ToUtf8(bytes));
}

QString sizeText(std::int64_t size) {
    return QString::fromStdString(formatGroupedNumber(size));
}

enum class RowKind {
    Entry,  // a file or folder: its name can be edited and the row dragged
    Parent, // "..": only selected
};

QTreeWidgetItem* newRow(const QStringList& cells, const QIcon& icon, RowKind kind = RowKind::Entry) {
    auto* item = new QTreeWidgetItem(cells);
    item->setIcon(0, icon);
    item->setTextAlignment(kSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    // Every row can be selected; only Entry rows can also be renamed and dragged.
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (kind == RowKind::Entry)
        flags |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    item->setFlags(flags);
    return item;
}

} // namespace

void fillRemoteRows(QTreeWidget& view, const RemoteFileListVector& listing, const ImageList& images) {
    FillBracket bracket(view);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(listing.size()));
    for (const FileInfo& record : listing)
        rows.push_back(newRow({fromCartridge(record.name), sizeText(record.size), fromCartridge(record.date),
                               fromCartridge(record.attribute), fromCartridge(record.description)},
                              images.at(ImageList::kFileImage)));
    view.addTopLevelItems(rows);
}

void fillLocalRows(QTreeWidget& view, const LocalFileListVector& listing, const QString& folder,
                   ImageList& images, ShellIcons& icons) {
    FillBracket bracket(view);
    images.removeAdded();
    QString base = folder;
    // A trailing slash is dropped so the joined path has a single slash: "/home/a/" becomes
    // "/home/a", giving "/home/a/x.txt". A lone "/" is kept.
    if (base.endsWith(QLatin1Char('/')) && base.size() > 1)
        base.chop(1);
    QHash<qint64, int> added; // icon cache key -> image index, one image per distinct icon
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(listing.size()));
    for (const FileInfo& record : listing) {
        const QString name = QString::fromStdString(record.name);
        const QString date = QString::fromStdString(record.date);
        if (record.isDirectory) {
            rows.push_back(newRow({name, QString(), date}, images.at(ImageList::kFolderImage),
                                  record.name == ".." ? RowKind::Parent : RowKind::Entry));
            continue;
        }
        int image = ImageList::kFileImage;
        // When iconFor gives no icon, the plain file image stays. An icon whose cache key was seen
        // earlier in this fill reuses that image index instead of adding a copy; inserting again
        // only rewrites the same value.
        if (auto icon = icons.iconFor(base + QLatin1Char('/') + name)) {
            auto found = added.constFind(icon->cacheKey());
            image = found != added.constEnd() ? *found : images.add(*icon);
            added.insert(icon->cacheKey(), image);
        }
        // Folders leave the size cell empty; files show their grouped size.
        rows.push_back(newRow({name, sizeText(record.size), date}, images.at(image)));
    }
    view.addTopLevelItems(rows);
}

std::vector<std::size_t> selectedRows(const QTreeWidget& view) {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : view.selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    // Sorted ascending so callers get rows in listing order, whatever order they were selected in.
    // Rows were added in listing order, so a row number is also an index into the listing.
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace pf
