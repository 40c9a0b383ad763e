/*
 * Paints the picture as the largest centred square. The stored drawing function is asked for a new
 * pixmap whenever the square's side changes, and clicked is emitted on a left release inside the
 * control.
 */
#include "ferrymate/window/clickable_picture.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace pf {

void ClickablePicture::setPicture(std::function<QPixmap(int side)> draw, int designSide) {
    m_draw = std::move(draw);
    m_drawn = QPixmap();
    setPixmap(m_draw(designSide));
}

void ClickablePicture::paintEvent(QPaintEvent*) {
    const int side = std::min(width(), height());
    if (side <= 0)
        return;
    // Example: a control of 200 by 150 gives a side of 150 drawn at (25, 0). The picture is
    // redrawn only when that side differs from the cached one.
    if (m_draw && m_drawn.width() != side)
        m_drawn = m_draw(side);
    const QPixmap& shown = m_draw ? m_drawn : pixmap();
    QPainter painter(this);
    painter.drawPixmap(QRect((width() - side) / 2, (height() - side) / 2, side, side), shown);
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged out and released outside the control is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace pf
