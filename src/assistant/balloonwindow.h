#pragma once

#include <QImage>
#include <QPainterPath>
#include <QWidget>

class QPainter;

namespace vordana::assistant {

// The word balloon: shows what a character is saying in a speech bubble
// whose tail points at the character.
class BalloonWindow : public QWidget {
    Q_OBJECT
public:
    BalloonWindow();

    // Sizes the balloon for the text and places it above the character (or
    // below it when there is no room above), inside the screen, keeping off
    // the window the character explains (an empty rectangle for none).
    void showText(const QString &text, const QRect &character, const QRect &window);
    const QString &text() const { return text_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPainterPath outline() const;
    void paintBalloon(QPainter &p) const;
    QRectF textBox() const;

    QString text_;
    QImage frame_;
    bool tailDown_ = true;
    int tailX_ = 0;
};

} // namespace vordana::assistant
