/*
 * Builds the student account editor on top of AccountEditor: bound boxes and lists for the student
 * table's fields, a password row, grade and teacher lookups, display choices and a button to
 * import a roster. Hooks on the student table check the login name before each post and name the
 * result table after an insert. Importing reads and plans the roster and shows it in a
 * RosterPreview. When accepted, it adds the students on a background thread through a separate
 * cursor, then refreshes the editor's table.
 */
#include "studenteditor.h"

#include "accountremoval.h"
#include "displaychoice.h"
#include "passwordbox.h"
#include "rostercsv.h"
#include "rosterplan.h"
#include "rosterpreview.h"

#include "base/error.h"
#include "base/messages.h"
#include "data/accounts.h"
#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/programvalues.h"
#include "ui/backgroundwork.h"
#include "ui/dbcontrols.h"
#include "ui/dbnavigator.h"
#include "ui/formparts.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QShowEvent>

namespace vordana::people {

StudentEditor::StudentEditor(data::Accounts &accounts, std::function<AccountKey()> loggedIn,
                                         QWidget *parent)
    : AccountEditor(QStringLiteral("Edit Student"), *accounts.students(), accounts.studentSource(),
                    parent),
      accounts_(accounts), loggedIn_(std::move(loggedIn))
{
    data::DataSource *source = accounts_.studentSource();
    // Deleting goes through deleteStudent instead of the navigator's own action, so
    // deleteCurrentStudent is given the teachers, the logged-in account and the program's root
    // directory.
    navigator_->setAction(ui::DbNavigator::Button::Delete, [this] { deleteStudent(); });

    loginNameBox_ = rows_.edit("loginNameBox", QStringLiteral("Login Name"), field::Login_Name);
    lastNameBox_ = rows_.edit("lastNameBox", QStringLiteral("Last Name"), field::Last_Name);
    firstNameBox_ = rows_.edit("firstNameBox", QStringLiteral("First Name"), field::First_Name);
    initialBox_ = rows_.edit("initialBox", QStringLiteral("Initial"), field::Initial);
    ssNumberBox_ = rows_.edit("ssNumberBox", QStringLiteral("SS Number"), field::SS_Number);

    birthDateBox_ = new ui::DbDateEdit(this);
    birthDateBox_->setObjectName(QStringLiteral("birthDateBox"));
    birthDateBox_->bind(source, field::Birth_DateTime);
    rows_.add(QStringLiteral("Birth Date"), birthDateBox_);

    addPasswordRow();

    gradeList_ = new ui::DbLookupCombo(this);
    gradeList_->setObjectName(QStringLiteral("gradeList"));
    gradeList_->setLookup(accounts_.grades(), field::Grade_Name,
                          {{field::Grade_Name, 30, QStringLiteral("Grade")}});
    gradeList_->bindField(source, field::Grade_Name);
    rows_.add(QStringLiteral("Grade"), gradeList_);

    teacherList_ = new ui::DbLookupCombo(this);
    teacherList_->setObjectName(QStringLiteral("teacherList"));
    teacherList_->setLookup(accounts_.loginTeacher(), field::Login_Name,
                            {{field::Login_Name, 15, QStringLiteral("Login Name")}});
    teacherList_->bindField(source, field::Teacher);
    rows_.add(QStringLiteral("Teacher"), teacherList_);
    // The two lookup lists start disabled; prepareForEditing reloads and enables them when the
    // window is shown, and hideEvent disables them again.
    gradeList_->setEnabled(false);
    teacherList_->setEnabled(false);

    administratorCheck_ = new ui::DbCheckBox(QStringLiteral("Administrator"), this);
    administratorCheck_->setObjectName(QStringLiteral("administratorCheck"));
    administratorCheck_->bind(source, field::Administrator);
    // clicked fires only on the user's clicks, so when keepLastAdministrator sets the flag back it
    // does not call itself again.
    connect(administratorCheck_, &QCheckBox::clicked, this, &StudentEditor::keepLastAdministrator);
    rows_.add(QString(), administratorCheck_);

    display_ = new DisplayChoice(source, *accounts_.displays(), this);
    rows_.add(QStringLiteral("Te&xt Size"), display_->textSizeList());
    rows_.add(QStringLiteral("C&ontrast"), display_->contrastList());

    importStudentsButton_ = ui::button(this, "importStudentsButton", QStringLiteral("&Import Students..."));
    connect(importStudentsButton_, &QPushButton::clicked, this, &StudentEditor::importStudents);

    layOut({loginNameBox_, lastNameBox_, firstNameBox_, initialBox_, ssNumberBox_, birthDateBox_, passwordBox_,
            removePasswordButton_, gradeList_, teacherList_, administratorCheck_, display_->textSizeList(),
            display_->contrastList(), importStudentsButton_},
           importStudentsButton_);

    // checkLoginName runs before every post and throws when the login name is taken;
    // nameResultTable runs after a post only when a record was inserted.
    students()->beforePost(this, [this] { checkLoginName(); });
    students()->afterPost(this, [this](bool inserted) {
        if (inserted)
            nameResultTable();
    });
}

void StudentEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window, and do
    // not reset the lookups, position or focus.
    if (!event->spontaneous())
        prepareForEditing();
}

void StudentEditor::prepareForEditing()
{
    ui::centreOnScreen(this);
    gradeList_->reload();
    teacherList_->reload();
    gradeList_->setEnabled(true);
    teacherList_->setEnabled(true);
    loginNameBox_->setFocus();
}

void StudentEditor::hideEvent(QHideEvent *event)
{
    gradeList_->setEnabled(false);
    teacherList_->setEnabled(false);
    QDialog::hideEvent(event);
}

void StudentEditor::checkLoginName()
{
    data::Table *t = students();
    const QString name = t->asString(field::Login_Name);
    if (loginNameTaken(*t, *accounts_.teachers(), name, currentStudent(*t)))
        throw Error(loginNameTakenMessage(name));
}

// A student added here gets the name of a result table as the New Student
// Wizard gives it, so the student's answers are recorded.
void StudentEditor::nameResultTable()
{
    data::Table *t = students();
    // A record that already has a result table name keeps it.
    if (!t->asString(field::Result_Fname).isEmpty())
        return;
    t->edit();
    // The name is derived from the Student_Number the insert assigned, so it can only be set after
    // the first post.
    t->setString(field::Result_Fname,
                 data::naming::resultFnameFor(t->value(field::Student_Number).toLongLong()));
    t->post();
}

void StudentEditor::deleteStudent()
{
    deleteCurrentStudent(*students(), *accounts_.teachers(), loggedIn_(), programValues().rootDirectory);
}

void StudentEditor::keepLastAdministrator(bool on)
{
    data::Table *t = students();
    // Only unchecking can remove an administrator, so setting the flag needs no check.
    if (on)
        return;
    const QString refusal =
        administratorClearRefusal(*t, *accounts_.teachers(), currentStudent(*t).number);
    if (refusal.isEmpty())
        return;
    // When refused, the flag is set back before the message is shown, so the record keeps its last
    // administrator.
    t->setFlag(field::Administrator, true);
    Messages::error(refusal);
}

void StudentEditor::importStudents()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Import Students"), QString(),
                                                      QStringLiteral("Class rosters (*.csv);;All files (*)"));
    // An empty file name means the file dialog was cancelled.
    if (!file.isEmpty())
        importRoster(file);
}

void StudentEditor::importRoster(const QString &fileName)
{
    data::Table *t = students();
    try {
        // Pending edits of the current record are posted first, so they are stored before the
        // roster is checked against the same table; if the post throws, its message is shown and
        // nothing is imported.
        t->post();
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("The roster %1 cannot be read (%2). Check the file and try again.")
                            .arg(fileName, file.errorString()));
        // Reading and planning write nothing; a file that cannot be read or parsed stops here and
        // its Error is shown.
        const RosterPlan plan = planRoster(
            readRoster(file.readAll()),
            rosterContext(*t, *accounts_.teachers(), *accounts_.grades()));
        RosterPreview preview(plan, fileName, this);
        if (preview.exec() != QDialog::Accepted)
            return;
        // Added on a thread of their own through a cursor of their own: the
        // windows keep painting, and the editor's record stays put.
        const QString studentFile = t->filePath();
        QList<qint64> added;
        const bool done = ui::BackgroundWork::run(
            this, QStringLiteral("Import Students"), QStringLiteral("Adding the students from the roster..."),
            [&](ui::WorkProgress &progress) {
                // The worker opens its own table on the same file instead of using the editor's
                // cursor.
                data::Table adding;
                adding.setTableName(studentFile);
                adding.open();
                progress.setTotal(plan.toAdd.size());
                added = addRoster(adding, plan, [&](qsizetype n) {
                    progress.step(n);
                    // At the last call, made with the full count just before the students are
                    // stored, progress.keeping() is called.
                    if (n == plan.toAdd.size())
                        progress.keeping();
                });
            });
        // A false result is reported as a cancelled import in which no student was added.
        if (!done) {
            Messages::information(QStringLiteral("The import was cancelled. No student was added from the roster."));
            return;
        }
        // The editor's table is refreshed so the new students appear in it.
        t->refresh();
        Messages::information(added.size() == 1 ? QStringLiteral("1 student was added from the roster.")
                                                : QStringLiteral("%1 students were added from the roster.")
                                                      .arg(added.size()));
    } catch (const Error &e) {
        Messages::error(e.text());
    }
}

data::Table *StudentEditor::students() const
{
    return accounts_.students();
}

} // namespace vordana::people
