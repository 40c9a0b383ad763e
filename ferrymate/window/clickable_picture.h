#pragma once
// A picture that reports clicks (MegButton). It is drawn in its colours, stretched
// to the control, even while disabled: the connection state must stay
// readable while a command runs with the window disabled.

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace pf {

class ClickablePicture : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(rect(), pixmap());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            emit clicked();
        QLabel::mouseReleaseEvent(event);
    }
};

} // namespace pf
