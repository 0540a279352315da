// The About box, offscreen: nothing overlaps the picture, a long address
// fits, and the links open from the keyboard through the shell-open layer.
#include "shell/aboutbox.h"

#include "support/qstringprinter.h"
#include "ui/shellopen.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vordana;
using shell::AboutBox;

namespace {

const QString email = QStringLiteral("info@vordana.example");
const QString longAddress = QStringLiteral("http://www.vordana-spelling-for-schools.example/downloads/latest/index.html");

class AboutBoxTest : public ::testing::Test {
protected:
    // Each test gets a new box with a 200 by 200 blue picture and the two addresses. The shell
    // opener is replaced before the box is shown, so every link it opens is only recorded in
    // opened as a string. The destructor passes an empty function so the lambda, which captures
    // this, does not outlive the fixture.
    AboutBoxTest() : box(picture(), email, longAddress)
    {
        setShellOpener([this](const QUrl &url) { opened << url.toString(); });
        box.show();
        // The keyboard test needs the box active, or Tab and key clicks may not reach its
        // controls.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    }
    ~AboutBoxTest() override { setShellOpener({}); }

    static QPixmap picture()
    {
        QPixmap p(200, 200);
        p.fill(Qt::blue);
        return p;
    }
    // Looks a control up by object name. A missing name records a failure and returns null.
    QWidget *child(const char *name) const
    {
        QWidget *w = box.findChild<QWidget *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Tabs on until the named control has the focus.
    void tabTo(const char *name)
    {
        // Presses Tab at most five times, so a control that never takes focus cannot loop forever;
        // the assert below then reports it. Keys go to the focused widget, or to the box while
        // nothing has focus.
        for (int i = 0; i < 5 && QApplication::focusWidget() != child(name); ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), child(name)) << name;
    }

    AboutBox box;
    QStringList opened;
};

// The text controls that must lie clear of the picture, inside the box and no narrower than their
// size hint.
const char *const texts[] = {"versionLabel", "coloursLabel", "memoryLabel", "emailLink", "webLink", "okButton"};

TEST_F(AboutBoxTest, TextsStandBesideThePictureAndALongAddressFits)
{
    const QRect artwork = child("aboutPicture")->geometry();
    EXPECT_EQ(artwork.size(), picture().size()) << "the whole picture, at its own size";
    for (const char *name : texts) {
        QWidget *w = child(name);
        EXPECT_TRUE(w->isVisible()) << name;
        EXPECT_FALSE(w->geometry().intersects(artwork)) << name;
        EXPECT_TRUE(box.rect().contains(w->geometry())) << name;
        // A width below the size hint would mean the text is cut, which is what the long address
        // tests.
        EXPECT_GE(w->width(), w->sizeHint().width()) << name;
    }
    EXPECT_EQ(static_cast<QLabel *>(child("webLink"))->text(), longAddress);
    EXPECT_TRUE(static_cast<QLabel *>(child("versionLabel"))->text().startsWith("Version 2001.1"));
    EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "fixed size";
}

TEST_F(AboutBoxTest, LinksOpenWithEnterOrSpaceAfterTab)
{
    const struct {
        const char *link;
        Qt::Key key;
        QString url;
    } cases[] = {{"emailLink", Qt::Key_Return, "mailto:" + email + "?Subject=Vordana&Body=Great Program!"},
                 {"webLink", Qt::Key_Space, longAddress},
                 {"emailLink", Qt::Key_Space, "mailto:" + email + "?Subject=Vordana&Body=Great Program!"},
                 {"webLink", Qt::Key_Enter, longAddress}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        // Cleared per case, so each key must open exactly its own link once.
        opened.clear();
        tabTo(c.link);
        QTest::keyClick(child(c.link), c.key);
        EXPECT_EQ(opened, QStringList{c.url});
        EXPECT_TRUE(box.isVisible()) << "the key opens the link, not the OK button";
    }
    tabTo("okButton");
    QTest::keyClick(child("okButton"), Qt::Key_Space);
    EXPECT_FALSE(box.isVisible());
    // opened still holds the last link case's single URL, so a size of one shows that OK added
    // nothing.
    EXPECT_EQ(opened.size(), 1) << "OK opens nothing";
}

} // namespace
