#pragma once
// What the main window shows of the connection: MegButton's picture, the
// hidden ConnStatus caption and the status bar's connection panel.
//
//                 picture        ConnStatus   panel
//   disconnected  Disconnected   "接続"       "切断中"
//   opening       Negotiating    (kept)       (kept)
//   connected     Connected      "切断"       "接続中"

#include "ferrymate/window/pictures.h"

class QLabel;

namespace pf {

class ClickablePicture;
class StatusPanels;

class ConnectionStatus {
  public:
    // Shows the disconnected state at once.
    ConnectionStatus(ClickablePicture& picture, QLabel& caption, StatusPanels& status);

    void showOpening();
    void showConnected();
    // The connection closed: the caption and the panel say so (the picture
    // follows with showDisconnectedPicture, also when nothing was open).
    void showClosed();
    void showDisconnectedPicture();

    ConnectionPicture shownPicture() const { return m_shown; }

  private:
    void showPicture(ConnectionPicture which);

    ClickablePicture& m_picture;
    QLabel& m_caption;
    StatusPanels& m_status;
    ConnectionPicture m_shown = ConnectionPicture::Disconnected;
};

} // namespace pf
