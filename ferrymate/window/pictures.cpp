/*
 * Draws each of the window's pictures with QPainter on a freshly filled pixmap or image and
 * returns it by value. lookOf supplies each connection state's colours and word. drawHandheld
 * draws the device shared by the connection pictures and the program icon, and drawFittedText
 * narrows a word to fit its box. The pictures that take a size are drawn in fixed design units (50
 * for the connection picture, 32 for the icon) and scaled by the painter. The others are drawn
 * straight at their fixed pixel size.
 */
#include "ferrymate/window/pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pf {
namespace {

// The colours and word of one connection state. ground fills the whole pixmap, word colours the
// text and, darkened, the frame, and screen fills the handheld's display; text is a Latin-1
// literal.
struct ConnectionLook {
    QColor ground;
    QColor word;
    QColor screen;
    const char* text;
};

// Any value other than Negotiating or Connected takes the Disconnected look through the default
// label.
ConnectionLook lookOf(ConnectionPicture which) {
    switch (which) {
    case ConnectionPicture::Negotiating:
        return {QColor(255, 250, 190), QColor(232, 120, 0), QColor(250, 210, 120), "Negotiating"};
    case ConnectionPicture::Connected:
        return {QColor(200, 250, 250), QColor(0, 150, 40), QColor(120, 220, 140), "Connected"};
    case ConnectionPicture::Disconnected:
    default:
        return {QColor(255, 205, 220), QColor(215, 0, 0), QColor(120, 120, 130), "Disconnected"};
    }
}

// The handheld: a rounded body with a screen, a cross pad and two buttons,
// `width` wide with its top-left corner at `origin`.
void drawHandheld(QPainter& p, QPointF origin, double width, const QColor& screen) {
    // The body is 0.62 times as tall as it is wide, with corners rounded by 30% of that height;
    // for width 36 it is 22.32 tall.
    const double height = width * 0.62;
    const QRectF body(origin, QSizeF(width, height));
    p.setPen(QPen(QColor(60, 60, 70), 1.0));
    p.setBrush(QColor(235, 235, 240));
    p.drawRoundedRect(body, height * 0.3, height * 0.3);
    // The display is 40% of the width and 64% of the height, with 30% and 18% margins on either
    // side, so it sits exactly centred in the body.
    const QRectF display(origin.x() + width * 0.3, origin.y() + height * 0.18, width * 0.4, height * 0.64);
    p.setBrush(screen);
    p.drawRect(display);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 70));
    // pad is the unit of the cross pad and buttons, 6% of the width (2.16 for width 36). The cross
    // is two 3 x 1 pad bars crossing at padCentre.
    const double pad = width * 0.06;
    const QPointF padCentre(origin.x() + width * 0.15, origin.y() + height * 0.5);
    p.drawRect(QRectF(padCentre.x() - pad * 1.5, padCentre.y() - pad / 2, pad * 3, pad));
    p.drawRect(QRectF(padCentre.x() - pad / 2, padCentre.y() - pad * 1.5, pad, pad * 3));
    p.setBrush(QColor(200, 40, 60));
    // Two buttons of radius 0.8 pad, the second lower and further right, so they stand on a
    // diagonal.
    p.drawEllipse(QPointF(origin.x() + width * 0.8, origin.y() + height * 0.38), pad * 0.8, pad * 0.8);
    p.drawEllipse(QPointF(origin.x() + width * 0.88, origin.y() + height * 0.6), pad * 0.8, pad * 0.8);
}

// Draws `text` centred in `box`, squeezed sideways when it is wider.
void drawFittedText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                    const QColor& colour) {
    // save and restore keep the font, pen, translation and squeeze from leaking into the caller's
    // later drawing.
    p.save();
    p.setFont(font);
    p.setPen(colour);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
    // A 60-pixel word in the 46-wide box gives a squeeze of about 0.77; a word that already fits
    // keeps a factor of 1.0 and is not stretched.
    const double squeeze = textWidth > box.width() ? box.width() / textWidth : 1.0;
    // The origin moves to the box's top centre before scaling, so the squeeze narrows the text
    // about its centre. The text rectangle is centred on x 0, with a pixel of slack on each side.
    p.translate(box.center().x(), box.top());
    p.scale(squeeze, 1.0);
    p.drawText(QRectF(-textWidth / 2 - 1, 0, textWidth + 2, box.height()), Qt::AlignCenter, text);
    p.restore();
}

// The fill is needed because a newly made QPixmap's contents are undefined. A transparent ground
// gives the pictures drawn over it a clear background.
QPixmap filledPixmap(int width, int height, const QColor& ground) {
    QPixmap pixmap(width, height);
    pixmap.fill(ground);
    return pixmap;
}

} // namespace

// The painter's scale maps the 50-unit design to side pixels: side 100 doubles everything, so the
// handheld lands at (14, 14), 72 pixels wide.
QPixmap connectionPicture(ConnectionPicture which, int side) {
    const ConnectionLook look = lookOf(which);
    QPixmap pixmap = filledPixmap(side, side, look.ground);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Drawn in the 50 x 50 design, at the size asked for.
    p.scale(side / 50.0, side / 50.0);
    p.setPen(QPen(look.word.darker(110), 1.0));
    p.setBrush(Qt::NoBrush);
    // The half-unit offset with a one-unit pen puts the frame's line on the edge pixels instead of
    // straddling them.
    p.drawRect(QRectF(0.5, 0.5, 49, 49));
    // The handheld at (7, 7), 36 wide, ends near y 29.3, which leaves the text box from y 34 to 47
    // clear below it.
    drawHandheld(p, QPointF(7, 7), 36, look.screen);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    font.setStretch(QFont::Condensed);
    drawFittedText(p, QRectF(2, 34, 46, 13), QString::fromLatin1(look.text), font, look.word);
    return pixmap;
}

QPixmap arrowGlyph(ArrowDirection direction) {
    QPixmap pixmap = filledPixmap(40, 40, Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The Left arrow is the Right arrow mirrored: x becomes 40 - x, so the tip at x 36 moves to x
    // 4.
    if (direction == ArrowDirection::Left) {
        p.translate(40, 0);
        p.scale(-1, 1);
    }
    // A shaft 12 high (y 14 to 26) from x 4 to 20, then a head from y 5 to 35 ending in the tip at
    // (36, 20).
    QPainterPath arrow;
    arrow.moveTo(4, 14);
    arrow.lineTo(20, 14);
    arrow.lineTo(20, 5);
    arrow.lineTo(36, 20);
    arrow.lineTo(20, 35);
    arrow.lineTo(20, 26);
    arrow.lineTo(4, 26);
    arrow.closeSubpath();
    // A vertical gradient over the head's full height, light at the top and darker at the bottom.
    QLinearGradient fill(0, 5, 0, 35);
    fill.setColorAt(0, QColor(255, 190, 80));
    fill.setColorAt(1, QColor(240, 120, 0));
    p.setPen(QPen(QColor(170, 80, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(arrow);
    return pixmap;
}

QPixmap fileImage() {
    QPixmap pixmap = filledPixmap(16, 16, Qt::white);
    QPainter p(&pixmap);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    // The sheet's top-right corner is cut from (10, 1) to (13, 4), and the polyline then draws the
    // folded flap inside that cut.
    const QPolygon sheet({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)});
    p.drawPolygon(sheet);
    p.drawPolyline(QPolygon({QPoint(10, 1), QPoint(10, 4), QPoint(13, 4)}));
    p.setPen(QColor(150, 150, 200));
    // Four ruled lines at y 6, 8, 10 and 12 stand for text on the sheet.
    for (int y = 6; y <= 12; y += 2)
        p.drawLine(5, y, 11, y);
    return pixmap;
}

QPixmap folderImage() {
    QPixmap pixmap = filledPixmap(16, 16, Qt::white);
    QPainter p(&pixmap);
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(250, 205, 80));
    // The back of the folder, with its tab rising to y 3 on the left; the lighter rectangle drawn
    // next is the front flap over its lower part.
    p.drawPolygon(
        QPolygon({QPoint(1, 3), QPoint(6, 3), QPoint(7, 5), QPoint(14, 5), QPoint(14, 13), QPoint(1, 13)}));
    p.setBrush(QColor(255, 225, 120));
    p.drawRect(1, 6, 13, 7);
    return pixmap;
}

QImage programIcon(int size) {
    // A premultiplied ARGB image filled with transparency, so the icon keeps a clear background
    // wherever it is drawn.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The icon is drawn in 32 design units. The handheld at (1, 4), 30 wide, ends near y 22.6,
    // leaving room for the link arrow at y 27 below it.
    p.scale(size / 32.0, size / 32.0);
    drawHandheld(p, QPointF(1, 4), 30, lookOf(ConnectionPicture::Connected).screen);
    p.setPen(QPen(QColor(240, 120, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    // A shaft from x 6 to 26, with two head strokes from (21, 23) and (21, 31) meeting at its tip
    // (26, 27).
    p.drawLine(QPointF(6, 27), QPointF(26, 27));
    p.drawLine(QPointF(21, 23), QPointF(26, 27));
    p.drawLine(QPointF(21, 31), QPointF(26, 27));
    return image;
}

QPixmap aboutIcon() {
    return QPixmap::fromImage(programIcon(32));
}

QPixmap aboutBanner() {
    QPixmap pixmap = filledPixmap(256, 64, Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(30);
    title.setBold(true);
    title.setItalic(true);
    // The title is turned into a path so it can be filled with the gradient and outlined with the
    // translucent white pen at once; drawText would paint it in the pen colour only.
    QPainterPath text;
    text.addText(4, 36, title, QStringLiteral("Ferrymate"));
    QLinearGradient fill(0, 8, 0, 40);
    fill.setColorAt(0, QColor(40, 110, 200));
    fill.setColorAt(1, QColor(10, 50, 130));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
    p.setBrush(fill);
    p.drawPath(text);
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(11);
    p.setFont(subtitle);
    p.setPen(QColor(90, 90, 90));
    // The subtitle is plain grey text with its baseline at y 52, below the title's baseline at 36.
    p.drawText(QPointF(6, 52), QStringLiteral("Pocketforge cartridge link"));
    return pixmap;
}

QPixmap cartridgePicture() {
    QPixmap pixmap = filledPixmap(32, 32, Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 70), 1.0));
    p.setBrush(QColor(90, 100, 130));
    // The cartridge is a dark rounded body with a pale label. Five contacts, 2 x 5 each, at x 8,
    // 11, 14, 17 and 20 sit along its bottom edge.
    p.drawRoundedRect(QRectF(5.5, 2.5, 21, 27), 2, 2);
    p.setBrush(QColor(230, 230, 235));
    p.drawRect(QRectF(9.5, 6.5, 13, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 170, 60));
    for (int x = 8; x <= 22; x += 3)
        p.drawRect(QRectF(x, 24, 2, 5));
    return pixmap;
}

} // namespace pf
