/*
 * Paints the lesson tree's course and lesson icons in code. drawBook or drawPage draws each
 * picture on a 16 by 16 unit grid, and drawTreeImage scales that grid to the requested pixel size
 * on a transparent pixmap. The lesson icon also carries a highlighted pixmap for the selected
 * state.
 */
#include "treeimages.h"

#include <QPainter>
#include <QPainterPath>

namespace vordana::session {
namespace {

enum class TreeImage { Course, Lesson, SelectedLesson };

// Drawn on a 16 by 16 grid and scaled to the size asked for.
void drawBook(QPainter &p)
{
    // The page edges show below and right of the cover.
    p.setPen(QPen(QColor(120, 110, 90), 0.6));
    p.setBrush(QColor(250, 246, 230));
    p.drawRoundedRect(QRectF(3.5, 2.5, 11, 12.5), 1, 1);
    // Cover and spine.
    p.setPen(QPen(QColor(40, 60, 130), 0.8));
    p.setBrush(QColor(60, 100, 200));
    // The cover is painted after the pages and shifted one unit up and left. The pages (x 3.5 to
    // 14.5, y 2.5 to 15) therefore stick out one unit to the right of and below the cover (x 2 to
    // 13.5, y 1.5 to 14).
    p.drawRoundedRect(QRectF(2, 1.5, 11.5, 12.5), 1.2, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(35, 60, 140));
    p.drawRect(QRectF(2.4, 1.9, 2.2, 11.7));
    // A label on the cover.
    p.setBrush(QColor(255, 220, 90));
    p.drawRect(QRectF(6.5, 4, 5, 2.5));
}

void drawPage(QPainter &p, bool highlighted)
{
    if (highlighted) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 200, 40, 150));
        p.drawRoundedRect(QRectF(0.5, 0, 15, 16), 3, 3);
    }
    QPainterPath sheet;
    sheet.moveTo(3, 1);
    sheet.lineTo(10, 1);
    sheet.lineTo(13, 4);
    sheet.lineTo(13, 15);
    sheet.lineTo(3, 15);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 0.8));
    p.setBrush(highlighted ? QColor(255, 250, 200) : QColor(255, 255, 255));
    p.drawPath(sheet);
    // The folded corner.
    QPainterPath fold;
    fold.moveTo(10, 1);
    fold.lineTo(10, 4);
    fold.lineTo(13, 4);
    p.setBrush(QColor(215, 215, 215));
    p.drawPath(fold);
    // Lines of writing.
    p.setPen(QPen(highlighted ? QColor(200, 100, 0) : QColor(80, 120, 200), 0.8));
    for (double y : {6.5, 8.5, 10.5, 12.5})
        p.drawLine(QPointF(4.8, y), QPointF(11.2, y));
}

QPixmap drawTreeImage(TreeImage image, int size)
{
    QPixmap pixmap(size, size);
    // A new QPixmap's contents are undefined, so it is cleared to transparent first, leaving
    // everything around the shapes see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // For size 32 the factor is 2, so the book cover lands at 4,3 and is 23 by 25 pixels.
    p.scale(size / 16.0, size / 16.0);
    if (image == TreeImage::Course)
        drawBook(p);
    else
        drawPage(p, image == TreeImage::SelectedLesson);
    return pixmap;
}

} // namespace

QIcon courseIcon(int size)
{
    return QIcon(drawTreeImage(TreeImage::Course, size));
}

QIcon lessonIcon(int size)
{
    QIcon icon(drawTreeImage(TreeImage::Lesson, size));
    // The tree shows the Selected-mode pixmap for a selected lesson, which gives it the yellow
    // backdrop and orange lines.
    icon.addPixmap(drawTreeImage(TreeImage::SelectedLesson, size), QIcon::Selected);
    return icon;
}

} // namespace vordana::session
