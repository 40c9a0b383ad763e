#pragma once
// A picture that reports clicks (MegButton). It is drawn in its colours even
// while disabled (the connection state must stay readable while a command
// runs with the window disabled), as the largest square that the control
// holds, centred, and drawn anew at that size so that it stays crisp.

#include <QLabel>

#include <functional>

namespace pf {

class ClickablePicture : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // What is shown: a picture drawn at a given side; the control's pixmap
    // keeps it at its design size.
    void setPicture(std::function<QPixmap(int side)> draw, int designSide);

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::function<QPixmap(int side)> m_draw;
    QPixmap m_drawn; // at the last side painted
};

} // namespace pf
