/*
 * Shows the connection's state in three widgets: the clickable picture, the caption label and the
 * status bar's connection panel. showClosed leaves the picture alone, so showDisconnectedPicture
 * must follow it. showPicture records the picture it sets for shownPicture.
 */
#include "ferrymate/window/connection_status.h"

#include "ferrymate/window/clickable_picture.h"
#include "ferrymate/window/status_panels.h"

#include <QLabel>

namespace pf {

ConnectionStatus::ConnectionStatus(ClickablePicture& picture, QLabel& caption, StatusPanels& status)
    : m_picture(picture), m_caption(caption), m_status(status) {
    // Both calls are needed for the disconnected state, because showClosed does not touch the
    // picture.
    showClosed();
    showDisconnectedPicture();
}

void ConnectionStatus::showOpening() {
    showPicture(ConnectionPicture::Negotiating);
}

void ConnectionStatus::showConnected() {
    m_caption.setText(QStringLiteral("切断"));
    m_status.setPanelText(StatusPanel::Connection, QStringLiteral("接続中"));
    showPicture(ConnectionPicture::Connected);
}

void ConnectionStatus::showClosed() {
    m_caption.setText(QStringLiteral("接続"));
    m_status.setPanelText(StatusPanel::Connection, QStringLiteral("切断中"));
}

void ConnectionStatus::showDisconnectedPicture() {
    showPicture(ConnectionPicture::Disconnected);
}

void ConnectionStatus::showPicture(ConnectionPicture which) {
    m_shown = which;
    m_picture.setPicture([which](int side) { return connectionPicture(which, side); }, 50);
    m_picture.repaint();
}

} // namespace pf
