#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QStringList>

class QComboBox;

// What the lesson wizard and the lesson editor show of a lesson's looks:
// the speaking characters with their pictures, and the background picture
// with the font colours over it.
namespace vordana::authoring {

// "Peedy", "Merlin", "Genie", "Robby", in this order.
const QStringList &characterNames();
// root/images/<name in lower case>2.bmp
QString characterPictureFile(const QString &root, const QString &character);
// Shows the character's picture in the label; empty when there is none.
void showCharacterPicture(QLabel &picture, const QString &root, const QString &character);

// A picture stretched to its frame, with three "Sample" labels over it: two
// at the top in the top font colour, one in the middle in the middle colour.
class BackgroundPreview : public QLabel {
    Q_OBJECT
public:
    explicit BackgroundPreview(QWidget *parent = nullptr);
    // Loads the file when it exists; otherwise the preview is empty.
    void showPicture(const QString &file);
    void clearPicture();
    void setTopColor(const QColor &color);
    void setMiddleColor(const QColor &color);
    void setSamplesVisible(bool visible);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeSamples();
    QPixmap picture_;
    QLabel *topLeft_;
    QLabel *topRight_;
    QLabel *middle_;
};

} // namespace vordana::authoring
