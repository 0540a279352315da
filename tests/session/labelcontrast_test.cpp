// The colour rule behind the session window's labels.
#include "session/labelcontrast.h"

#include <gtest/gtest.h>

using namespace vordana::session;

namespace {

// The backing as it looks once laid over a picture of this colour.
QColor over(const QColor &backing, const QColor &picture)
{
    const double a = backing.alphaF();
    return QColor::fromRgbF(float(backing.redF() * a + picture.redF() * (1 - a)),
                            float(backing.greenF() * a + picture.greenF() * (1 - a)),
                            float(backing.blueF() * a + picture.blueF() * (1 - a)));
}

const QColor pictures[] = {Qt::black, Qt::white, QColor(128, 128, 128), QColor(255, 230, 0), QColor(0, 0, 160)};

TEST(LabelContrast, RatioRunsFromOneToTwentyOne)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::black), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(90, 20, 200), QColor(90, 20, 200)), 1.0, 1e-9);
    EXPECT_NEAR(luminance(QColor(128, 128, 128)), 0.2158, 0.001);
}

// White and yellow texts get a dark backing, dark texts a light one, and
// whatever picture lies behind, the text stands out clearly.
TEST(LabelContrast, CommonTextColoursStandOutOverAnyPicture)
{
    const struct {
        QColor text;
        bool darkBacking;
    } cases[] = {
        {Qt::white, true},          {QColor(255, 235, 110), true}, {QColor(255, 230, 120), true},
        {Qt::yellow, true},         {Qt::cyan, true},              {Qt::black, false},
        {QColor(20, 40, 110), false}, {QColor(120, 30, 20), false}, {QColor(150, 20, 60), false},
        {Qt::blue, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.name().toStdString());
        const QColor backing = backingFor(c.text);
        EXPECT_EQ(luminance(backing) < 0.5, c.darkBacking);
        for (const QColor &picture : pictures)
            EXPECT_GE(contrastRatio(c.text, over(backing, picture)), 4.5) << picture.name().toStdString();
    }
}

// No text colour at all is lost: even the middle greys and hues that stand
// equally far from black and white keep the contrast asked of large text.
TEST(LabelContrast, EveryTextColourKeepsAtLeastLargeTextContrast)
{
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 17) {
                const QColor text(r, g, b);
                for (const QColor &picture : pictures)
                    ASSERT_GE(contrastRatio(text, over(backingFor(text), picture)), 3.0)
                        << text.name().toStdString() << " over " << picture.name().toStdString();
            }
}

} // namespace
