// A session label showing a text wider than itself, as a long word spelled
// out in the letter mask.
#include "session/platelabel.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

using namespace vordana::session;

namespace {

// Whether any pixel of the columns [from, to) is nearly black (the text).
bool inkIn(const QImage &image, int from, int to)
{
    for (int x = from; x < to; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 60)
                return true;
    return false;
}

TEST(PlateLabel, ATextTooWideIsDrawnWholeAndAShortOneAsItIs)
{
    QWidget window;
    PlateLabel label(QStringLiteral("letterMask"), QString(), &window);
    QFont big = label.font();
    big.setPixelSize(28);
    big.setBold(true);
    label.setFont(big);
    label.setAlignment(Qt::AlignCenter);
    label.setFixedSize(400, 30);
    QPalette black = label.palette();
    black.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(black);

    for (const char *text : {"supercalifragilisticexpialidocious", "cat"}) {
        SCOPED_TRACE(text);
        label.setText(QString::fromLatin1(text));
        QImage image(label.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        label.render(&image);
        EXPECT_FALSE(inkIn(image, 0, 5)) << "the left end is not cut off";
        EXPECT_FALSE(inkIn(image, image.width() - 5, image.width())) << "nor the right end";
        EXPECT_TRUE(inkIn(image, 150, 250)) << "the text is drawn";
        EXPECT_EQ(label.text(), QString::fromLatin1(text)) << "the text itself stays whole";
    }
}

} // namespace
