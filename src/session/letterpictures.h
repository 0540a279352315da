#pragma once

#include <QLabel>

namespace vordana::session {

// A letter picture of the session window: a bright rounded tile with its
// capital letter (the 26 of A to Z, and any other letter a word holds). A
// click asks for the letter to be typed.
class LetterPicture : public QLabel {
    Q_OBJECT
public:
    // The usual size; setTileSize draws the tile larger for large text.
    static constexpr int size = 30;

    LetterPicture(QChar letter, QWidget *parent = nullptr);
    QChar letter() const { return letter_; }
    void setTileSize(int pixels);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QChar letter_;
};

// The tile of a capital letter, drawn at the given size.
QPixmap letterTile(QChar letter, int size);

} // namespace vordana::session
