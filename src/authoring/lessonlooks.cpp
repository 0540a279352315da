/*
 * Builds what a lesson's looks show: a fixed list of character names, the path and scaled display
 * of a character's bitmap, and a background label with three sample captions over it.
 * BackgroundPreview keeps the loaded pixmap in picture_ and lets the label stretch it over its
 * frame. The colour setters change only the captions' text colour. Every resize moves the captions
 * again, so the two top ones stay in their corners and the middle one stays centred.
 */
#include "lessonlooks.h"

#include "data/paths.h"

#include <QFileInfo>
#include <QPixmap>

namespace vordana::authoring {

const QStringList &characterNames()
{
    // Static, so the returned reference stays valid; the wizard fills its character list from it
    // in this order and selects index 0 by default.
    static const QStringList names{QStringLiteral("Peedy"), QStringLiteral("Merlin"), QStringLiteral("Genie"),
                                   QStringLiteral("Robby")};
    return names;
}

QString characterPictureFile(const QString &root, const QString &character)
{
    // For example "Merlin" under root becomes images/merlin2.bmp, which is then handed to
    // paths::find.
    return paths::find(paths::join(root, QStringLiteral("images/") + character.toLower() + QStringLiteral("2.bmp")));
}

void showCharacterPicture(QLabel &picture, const QString &root, const QString &character)
{
    // An empty name skips the file lookup and yields a null pixmap, as does a missing or
    // unreadable file; both clear the label instead of leaving a stale picture.
    const QPixmap pixmap(character.isEmpty() ? QString() : characterPictureFile(root, character));
    // Fits the picture inside the label without distortion, so the 72 by 72 wizard label shows the
    // whole bitmap.
    picture.setPixmap(pixmap.isNull() ? QPixmap() : pixmap.scaled(picture.size(), Qt::KeepAspectRatio,
                                                                    Qt::SmoothTransformation));
}

BackgroundPreview::BackgroundPreview(QWidget *parent) : QLabel(parent)
{
    setFrameShape(QFrame::Box);
    setScaledContents(true);
    setMinimumSize(240, 150);
    // Each sample is a child of the preview, so it floats over the pixmap and is deleted with it;
    // adjustSize fixes its width for placeSamples after the font grows to 1.4 times and bold.
    auto sample = [this](const char *name) {
        auto *l = new QLabel(QStringLiteral("Sample"), this);
        l->setObjectName(QString::fromLatin1(name));
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 1.4);
        f.setBold(true);
        l->setFont(f);
        l->adjustSize();
        return l;
    };
    topLeft_ = sample("sampleTopLeft");
    topRight_ = sample("sampleTopRight");
    middle_ = sample("sampleMiddle");
}

void BackgroundPreview::showPicture(const QString &file)
{
    picture_ = QFileInfo(file).isFile() ? QPixmap(file) : QPixmap();
    setPixmap(picture_);
}

void BackgroundPreview::clearPicture()
{
    picture_ = QPixmap();
    setPixmap(picture_);
}

void BackgroundPreview::setTopColor(const QColor &color)
{
    for (QLabel *l : {topLeft_, topRight_}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, color);
        l->setPalette(p);
    }
}

void BackgroundPreview::setMiddleColor(const QColor &color)
{
    QPalette p = middle_->palette();
    p.setColor(QPalette::WindowText, color);
    middle_->setPalette(p);
}

void BackgroundPreview::setSamplesVisible(bool visible)
{
    for (QLabel *l : {topLeft_, topRight_, middle_})
        l->setVisible(visible);
}

void BackgroundPreview::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    placeSamples();
}

void BackgroundPreview::placeSamples()
{
    const int margin = 8;
    topLeft_->move(margin, margin);
    // Right-aligns by the caption's own width: in a 240 wide preview, a 60 wide caption lands at x
    // = 240 - 60 - 8 = 172.
    topRight_->move(width() - topRight_->width() - margin, margin);
    middle_->move((width() - middle_->width()) / 2, (height() - middle_->height()) / 2);
}

} // namespace vordana::authoring
