// The lookup list typed into from the keyboard, offscreen, over a table of
// login names.
#include "data/table.h"
#include "data/tables.h"
#include "support/qstringprinter.h"
#include "support/testsupport.h"
#include "ui/dbcontrols.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace vordana;

namespace {

TEST(DbLookupCombo, TypingSearchesWhatWasTypedAndEnterChoosesWhatIsShown)
{
    test::TempDir dir;
    data::Table names;
    names.setTableName(dir.file("Students.DB"));
    names.createTable(data::tables::students());
    names.setIndexName(QStringLiteral("Login_Name_Insensitive"));
    names.open();
    for (const char *login : {"adam", "admin", "bob"}) {
        names.append();
        names.setString(QStringLiteral("Login_Name"), QString::fromLatin1(login));
        names.post();
    }

    const struct {
        const char *chosenBefore;
        const char *keys; // '\b' is Backspace
        const char *shown;
        const char *selected;
    } cases[] = {
        {"", "ad", "adam", "am"},
        {"", "adx", "adam", "am"}, // a key no name continues is not taken
        {"", "adxmi", "admin", "n"},
        {"bob", "adxmi", "admin", "n"}, // a chosen name is replaced, not extended
        {"bob", "x", "", ""},           // nothing typed was accepted
        {"bob", "xad", "adam", "am"},
        {"", "adm\b", "adam", "am"}, // Backspace takes back the last typed key
        {"bob", "\b", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.chosenBefore) + " + " + c.keys);
        ui::DbLookupCombo list;
        list.setLookup(&names, QStringLiteral("Login_Name"),
                       {{QStringLiteral("Login_Name"), 15, QStringLiteral("Login Name")}});
        list.show();
        QApplication::setActiveWindow(&list);
        list.setFocus();
        if (*c.chosenBefore) {
            ASSERT_TRUE(list.chooseMatching(QString::fromLatin1(c.chosenBefore)));
        }

        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.keys));
        EXPECT_EQ(list.currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(list.lineEdit()->selectedText(), QString::fromLatin1(c.selected));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(list.listView()->isVisible());
        EXPECT_EQ(list.currentText(), QString::fromLatin1(c.shown)) << "Enter keeps what is shown";
        if (*c.shown) {
            EXPECT_EQ(names.asString(QStringLiteral("Login_Name")), QString::fromLatin1(c.shown)) << "and chooses it";
        }
    }
}

} // namespace
