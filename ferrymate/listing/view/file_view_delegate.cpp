/*
 * Item delegate of the file views. sizeHint raises each row to the icon height plus 2 pixels, and
 * createEditor runs the optional preparation callback on each editor it makes. helpEvent answers
 * tooltip events with cutText, which returns a cell's text only when that text is wider than the
 * room the style gives it.
 */
#include "ferrymate/listing/view/file_view_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

namespace pf {

QSize FileViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // The icon size comes from the item view when the option belongs to one; otherwise the
    // option's own decoration size is used.
    const int iconHeight = view ? view->iconSize().height() : option.decorationSize.height();
    size.setHeight(std::max(size.height(), iconHeight + 2));
    return size;
}

QWidget* FileViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor && m_prepare)
        m_prepare(editor);
    return editor;
}

QString FileViewDelegate::cutText(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    // initStyleOption fills in the index's text, font and font metrics; without it the copied
    // option would not hold this cell's text to measure.
    initStyleOption(&cell, index);
    if (cell.text.isEmpty())
        return {};
    const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget);
    // The focus-frame margin plus one pixel, counted on both sides, is added to the text's advance
    // before it is compared with the text rectangle.
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1);
    return cell.fontMetrics.horizontalAdvance(cell.text) + margins > textRect.width() ? cell.text : QString();
}

bool FileViewDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = cutText(option, index);
    // An uncut cell hides any tooltip still shown for another cell. Both branches return true, so
    // the base class does not show the item's own tooltip as well.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), text, view, option.rect);
    return true;
}

} // namespace pf
