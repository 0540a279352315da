// The data-aware boxes typed into from the keyboard, offscreen: the lookup
// list over a table of login names, the date box over a birth date.
#include "data/table.h"
#include "data/tables.h"
#include "support/qstringprinter.h"
#include "support/scriptedmessages.h"
#include "support/testsupport.h"
#include "ui/datetext.h"
#include "ui/dbcontrols.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace vordana;

namespace {

// Opens a new grade table in dir holding these grade names.
void openGrades(data::Table &grades, const test::TempDir &dir, std::initializer_list<const char *> names)
{
    // Creates the grade table in dir, opens it and posts one record per name in the given order;
    // the table stays open for the caller.
    grades.setTableName(dir.file("grades.db"));
    grades.createTable(data::tables::grades());
    grades.open();
    for (const char *g : names) {
        grades.append();
        grades.setString(field::Grade_Name, QString::fromLatin1(g));
        grades.post();
    }
}

// Shows the window, then types into the lookup list until it is dropped down.
void typeWithTheListDown(QWidget &window, ui::DbLookupCombo *list, const char *typed)
{
    // Activating the window lets offscreen key clicks reach it; the keys go to whichever widget
    // holds focus. Callers wrap this in ASSERT_NO_FATAL_FAILURE because a failed assertion here
    // ends only this helper.
    window.show();
    QApplication::setActiveWindow(&window);
    list->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), typed);
    ASSERT_TRUE(list->listView()->isVisible());
}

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

    // Each case gives the name chosen first, the keys typed, the text then shown and its selected
    // part. For "adxmi", "x" continues no name and is dropped, so "admi" shows "admin" with the
    // untyped "n" selected.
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
    // A fresh list over the same table for each case, so no typing carries over.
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

        // Return must close the list and keep the shown text; when a name is shown, the table's
        // current record must be that name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(list.listView()->isVisible());
        EXPECT_EQ(list.currentText(), QString::fromLatin1(c.shown)) << "Enter keeps what is shown";
        if (*c.shown) {
            EXPECT_EQ(names.asString(QStringLiteral("Login_Name")), QString::fromLatin1(c.shown)) << "and chooses it";
        }
    }
}

// The list is bound to a student record being appended; after typing a grade, Tab closes the list,
// and the following Return must land in the next box, leaving the typed grade in the list and in
// the student's field.
TEST(DbLookupCombo, TabClosesTheListKeepingWhatWasTypedAndMovesOn)
{
    test::TempDir dir;
    data::Table grades;
    openGrades(grades, dir, {"Grade 3", "Grade 4", "Grade 5"});
    data::Table students;
    students.setTableName(dir.file("Students.DB"));
    students.createTable(data::tables::students());
    students.open();
    students.append();
    data::DataSource source(&students);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *list = new ui::DbLookupCombo(&window);
    auto *next = new QLineEdit(&window);
    layout->addWidget(list);
    layout->addWidget(next);
    list->setLookup(&grades, field::Grade_Name, {{field::Grade_Name, 30, "Grade Name"}});
    list->bindField(&source, field::Grade_Name);

    ASSERT_NO_FATAL_FAILURE(typeWithTheListDown(window, list, "Grade 3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(list->listView()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(list->currentText(), "Grade 3");
    EXPECT_EQ(students.asString(field::Grade_Name), "Grade 3");
}

// Alt+N is the label's access key for the next box; pressed with the list down it must close the
// list, type no letter, keep the grade table on the typed grade, and move focus to the still-empty
// next box.
TEST(DbLookupCombo, AnAccessKeyWhileTheListIsDownClosesItAndActsInTheWindow)
{
    test::TempDir dir;
    data::Table grades;
    openGrades(grades, dir, {"Grade 3", "Grade 4"});

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *list = new ui::DbLookupCombo(&window);
    auto *caption = new QLabel(QStringLiteral("&Next"), &window);
    auto *next = new QLineEdit(&window);
    caption->setBuddy(next);
    layout->addWidget(list);
    layout->addWidget(caption);
    layout->addWidget(next);
    list->setLookup(&grades, field::Grade_Name, {{field::Grade_Name, 30, "Grade Name"}});

    ASSERT_NO_FATAL_FAILURE(typeWithTheListDown(window, list, "Grade 4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_FALSE(list->listView()->isVisible());
    EXPECT_EQ(list->currentText(), "Grade 4") << "the letter is not typed into the box";
    EXPECT_EQ(grades.asString(field::Grade_Name), "Grade 4") << "closing keeps what was typed";
    EXPECT_EQ(QApplication::focusWidget(), next) << "the access key did its work";
    EXPECT_TRUE(next->text().isEmpty());
}

// With the list down, Ctrl+Tab must close it and show the second page; with two pages, Ctrl+Tab
// from the second page wraps back to the first, and Ctrl+Shift+Backtab goes back again.
TEST(DbLookupCombo, CtrlTabWhileTheListIsDownClosesItAndTurnsThePage)
{
    test::TempDir dir;
    data::Table grades;
    openGrades(grades, dir, {"Grade 3", "Grade 4"});

    QTabWidget window;
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *list = new ui::DbLookupCombo(page);
    auto *next = new QLineEdit(page);
    layout->addWidget(list);
    layout->addWidget(next);
    window.addTab(page, QStringLiteral("First"));
    window.addTab(new QLineEdit, QStringLiteral("Second"));
    list->setLookup(&grades, field::Grade_Name, {{field::Grade_Name, 30, "Grade Name"}});

    ASSERT_NO_FATAL_FAILURE(typeWithTheListDown(window, list, "Grade 4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(list->listView()->isVisible());
    EXPECT_EQ(list->currentText(), "Grade 4") << "closing keeps what was typed";
    EXPECT_EQ(window.currentIndex(), 1) << "Ctrl+Tab turns the page, it does not move on like Tab";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(window.currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window.currentIndex(), 1);
}

// After a name was chosen, showRow(-1) empties the box; leaving it must not refill it or move the
// table, and reopening the table and adding a record must still show no entry.
TEST(DbLookupCombo, AnEmptiedBoxStaysEmptyWhenLeftOrReadAnewAndTheTableStaysPut)
{
    test::TempDir dir;
    data::Table names;
    names.setTableName(dir.file("Students.DB"));
    names.createTable(data::tables::students());
    names.open();
    for (const char *login : {"amy", "bob"}) {
        names.append();
        names.setString(field::Login_Name, QString::fromLatin1(login));
        names.post();
    }
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *list = new ui::DbLookupCombo(&window);
    auto *next = new QLineEdit(&window);
    layout->addWidget(list);
    layout->addWidget(next);
    list->setLookup(&names, field::Login_Name, {{field::Login_Name, 15, "Login Name"}});
    window.show();
    QApplication::setActiveWindow(&window);
    list->setFocus();
    ASSERT_TRUE(list->chooseMatching("bob"));

    list->showRow(-1);
    EXPECT_EQ(list->currentText(), "");
    EXPECT_EQ(list->currentIndex(), -1);
    next->setFocus();
    EXPECT_EQ(list->currentText(), "");
    EXPECT_EQ(names.asString(field::Login_Name), "bob");

    // The list read anew, with other records, still shows no entry.
    names.close();
    names.open();
    names.append();
    names.setString(field::Login_Name, "cy");
    names.post();
    EXPECT_EQ(list->currentText(), "");
    EXPECT_EQ(list->currentIndex(), -1);
}

// A date box between two other boxes, over one student's birth date.
class DateBoxTest : public ::testing::Test {
protected:
    // One posted student named amy, with the date box bound to her birth date through source and
    // set between two line edits, so Tab has somewhere to go.
    void SetUp() override
    {
        students.setTableName(dir.file("Students.DB"));
        students.createTable(data::tables::students());
        students.open();
        students.append();
        students.setString(field::Login_Name, "amy");
        students.post();
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before = new QLineEdit(&window));
        layout->addWidget(box = new ui::DbDateEdit(&window));
        layout->addWidget(after = new QLineEdit(&window));
        box->bind(&source, field::Birth_DateTime);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Writes date into the student's record through edit and post; a default QDate is used for no
    // date.
    void store(const QDate &date)
    {
        students.edit();
        students.setDate(field::Birth_DateTime, date);
        students.post();
    }
    // Members are destroyed in reverse order, so the window goes before source, source before the
    // table it refers to, and the table before its directory.
    test::TempDir dir;
    data::Table students;
    data::DataSource source{&students};
    QWidget window;
    QLineEdit *before, *after;
    ui::DbDateEdit *box;
};

// Each case stores a date, clears the box, types keys and presses Tab. Eight digits without
// slashes and one-digit month or day are taken and shown as MM/DD/YYYY; an impossible day, month
// 13, six digits or words are refused with one message, keeping the stored date and its text, and
// Tab still moves on.
TEST_F(DateBoxTest, TypedDatesAreTakenOrRefusedAndTabAlwaysMovesOn)
{
    const QDate stored(2011, 7, 4);
    const struct {
        QDate before;
        const char *keys;
        QDate after;
        const char *shown;
        bool refused;
    } cases[] = {
        {{}, "", {}, "", false},
        {{}, "03/15/2010", {2010, 3, 15}, "03/15/2010", false},
        {{}, "03152010", {2010, 3, 15}, "03/15/2010", false},
        {{}, "3/5/2010", {2010, 3, 5}, "03/05/2010", false},
        {stored, "", {}, "", false}, // deleting the text clears the date
        {stored, "12/24/2012", {2012, 12, 24}, "12/24/2012", false},
        {stored, "02/30/2010", stored, "07/04/2011", true},
        {{}, "13/01/2010", {}, "", true},
        {{}, "031510", {}, "", true},
        {{}, "tomorrow", {}, "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " over " + c.before.toString().toStdString());
        // Collects the message boxes shown during the case, so a refusal is counted instead of
        // waiting for a click.
        test::ScriptedMessages messages;
        store(c.before);
        EXPECT_EQ(box->text(), ui::dateText(c.before));
        box->setFocus();
        // Select all and Backspace empty the box before typing, so an empty key string tests
        // clearing the date.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QString::fromLatin1(c.keys));
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after) << "Tab leaves the box";
        EXPECT_EQ(students.asDate(field::Birth_DateTime), c.after);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
        ASSERT_EQ(messages.texts().size(), c.refused ? 1 : 0) << messages.texts().join('\n').toStdString();
        if (c.refused) {
            EXPECT_TRUE(messages.texts().first().contains("is not a date")) << messages.texts().first().toStdString();
            EXPECT_TRUE(messages.texts().first().contains("MM/DD/YYYY"));
        }
        // A case that left the record in edit is posted, so the next store starts from browsing.
        if (students.state() != data::Table::State::Browse)
            students.post();
    }
}

// Alt+Down on an empty box opens the calendar at today, and Escape closes it with nothing written;
// F4 after a date is stored opens it at that date, and activating a day writes that day into the
// record and the box.
TEST_F(DateBoxTest, TheCalendarOpensAtTheShownDateOrTodayAndWritesTheChosenDay)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(box->calendar());
    EXPECT_EQ(box->calendar()->selectedDate(), QDate::currentDate());
    EXPECT_EQ(box->calendar()->monthShown(), QDate::currentDate().month());
    QTest::keyClick(box->calendar(), Qt::Key_Escape);
    EXPECT_FALSE(box->calendar() && box->calendar()->isVisible()) << "Escape closes the calendar";
    EXPECT_EQ(box->text(), "") << "and chooses nothing";

    store({2010, 3, 15});
    QTest::keyClick(box, Qt::Key_F4);
    ASSERT_TRUE(box->calendar());
    EXPECT_EQ(box->calendar()->selectedDate(), QDate(2010, 3, 15));
    // Emits the calendar's activated signal directly rather than clicking a day cell.
    emit box->calendar()->activated(QDate(2010, 3, 20));
    EXPECT_EQ(students.asDate(field::Birth_DateTime), QDate(2010, 3, 20));
    EXPECT_EQ(box->text(), "03/20/2010");
}

} // namespace
