/*
 * Hands a local path to the desktop's associated program, decoding its bytes as a local file name.
 */
#include "ferrymate/window/document_opener.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace pf {

bool DesktopOpener::open(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
}

} // namespace pf
