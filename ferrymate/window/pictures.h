#pragma once
// The window's pictures, drawn in code at the sizes they are shown so that
// they stay crisp: the three connection pictures, the arrow glyphs of the
// send and receive buttons, the 16 x 16 file and folder images, and the
// About box's icon and banner.

#include <QImage>
#include <QPixmap>

namespace pf {

enum class ConnectionPicture { Disconnected, Negotiating, Connected };
enum class ArrowDirection { Right, Left };

// side x side (50 x 50 as designed): a small handheld over a pink, pale
// yellow or pale cyan ground, with "Disconnected" in red, "Negotiating" in
// orange or "Connected" in green beneath it.
QPixmap connectionPicture(ConnectionPicture which, int side = 50);

// 40 x 40: an orange arrow on a transparent ground.
QPixmap arrowGlyph(ArrowDirection direction);

// 16 x 16 on white: a sheet of paper, and a yellow folder.
QPixmap fileImage();
QPixmap folderImage();

// size x size on a transparent ground: the program's icon, the handheld of
// the connected picture with a link arrow. Plain image, so that it can be
// drawn without a window system (the installed icon files are made so).
QImage programIcon(int size);
// 32 x 32: the program's icon.
QPixmap aboutIcon();
// 256 x 64: the About box's banner with the program's name.
QPixmap aboutBanner();
// 32 x 32: the cartridge information box's picture.
QPixmap cartridgePicture();

} // namespace pf
