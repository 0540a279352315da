/*
 * Presents a palette of named colours, plus at most one Custom item, as a combo box bound to an
 * integer field. Each item's data holds its colour in the field's packed form. refresh selects the
 * palette item matching the field, or else loads the value into the Custom item at index
 * namedCount_. Activating an item writes its packed value back through the FieldLink.
 */
#include "dbcolorlist.h"

#include "dbcontrols.h"

#include <QPainter>
#include <QPixmap>

namespace vordana::ui {
namespace {

const struct {
    const char *name;
    QRgb rgb;
} namedColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000}, {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080}, {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xc0c0c0}, {"Red", 0xff0000},    {"Lime", 0x00ff00},  {"Yellow", 0xffff00},
    {"Blue", 0x0000ff},   {"Fuchsia", 0xff00ff}, {"Aqua", 0x00ffff}, {"White", 0xffffff},
};

QIcon swatch(const QColor &c, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(c);
    // The square is drawn one pixel smaller than the pixmap, so its right and bottom outline stay
    // inside it.
    p.drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

} // namespace

DbColorList::DbColorList(QWidget *parent) : QComboBox(parent)
{
    const int size = iconSize().height();
    for (const auto &n : namedColors) {
        const QColor c(n.rgb);
        addItem(swatch(c, size), QString::fromLatin1(n.name), toStored(c));
    }
    // Items below this index are the palette, and the Custom item, once added, sits exactly here.
    namedCount_ = count();
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (!link_ || index < 0)
            return;
        const qint64 stored = itemData(index).toLongLong();
        // An empty field reads as 0, the same as Black, so the emptiness check makes choosing
        // Black fill a blank field.
        if (link_->text().isEmpty() || link_->text().toLongLong() != stored)
            link_->write(int(stored));
    });
}

void DbColorList::bind(data::DataSource *source, const QString &field)
{
    link_ = new FieldLink(this, source, field);
    connect(link_, &FieldLink::changed, this, &DbColorList::refresh);
    refresh();
}

QColor DbColorList::color() const
{
    return currentIndex() < 0 ? QColor() : fromStored(currentData().toLongLong());
}

QColor DbColorList::fromStored(qint64 bgr)
{
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

// Red 0x12, green 0x34 and blue 0x56 pack to 0x563412, and fromStored unpacks that back.
qint64 DbColorList::toStored(const QColor &c)
{
    return qint64(c.red()) | qint64(c.green()) << 8 | qint64(c.blue()) << 16;
}

void DbColorList::refresh()
{
    const QString text = link_->text();
    if (text.isEmpty()) {
        setCurrentIndex(-1);
        return;
    }
    const qint64 stored = text.toLongLong();
    const int named = findData(stored);
    // A match at namedCount_ is the Custom item itself, so only palette matches are selected
    // directly.
    if (named >= 0 && named < namedCount_)
        setCurrentIndex(named);
    else
        showCustom(stored);
}

void DbColorList::showCustom(qint64 stored)
{
    // The Custom item is added once; later custom colours overwrite its data and swatch.
    if (count() == namedCount_)
        addItem(QStringLiteral("Custom"));
    setItemData(namedCount_, stored);
    setItemIcon(namedCount_, swatch(fromStored(stored), iconSize().height()));
    setCurrentIndex(namedCount_);
}

} // namespace vordana::ui
