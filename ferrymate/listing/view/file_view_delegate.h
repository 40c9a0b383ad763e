#pragma once
// FileViewDelegate draws the rows of the file views: every row is at least
// as high as the view's icons (whatever columns are scrolled into view when
// the height is measured), and a cell whose text is cut shows its whole
// text as a tooltip. The editors of names it makes can be given a limit.

#include <QStyledItemDelegate>

#include <functional>

namespace pf {

class FileViewDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // Run on every editor made, before it is shown (a typing limit).
    void setEditorPreparation(std::function<void(QWidget*)> prepare) { m_prepare = std::move(prepare); }
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The cell's whole text when the cell cuts it, else empty.
    QString cutText(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  private:
    std::function<void(QWidget*)> m_prepare;
};

} // namespace pf
