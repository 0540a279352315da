/*
 * Builds the teacher form on the shared account editor and keeps the login name in step with the
 * name boxes. The constructor lays out the bound boxes, puts its own action on the navigator's
 * Delete button, re-forms the login name whenever a name box is left, and hooks a check into every
 * post of the teacher table. That check throws an Error when the login name is taken, and the
 * throw refuses the post.
 */
#include "teachereditor.h"

#include "accountremoval.h"
#include "passwordbox.h"
#include "boxexit.h"
#include "loginname.h"

#include "base/error.h"
#include "data/accounts.h"
#include "data/fieldnames.h"
#include "ui/dbcontrols.h"
#include "ui/dbnavigator.h"
#include "ui/formparts.h"

#include <QPushButton>
#include <QShowEvent>

namespace vordana::people {

TeacherEditor::TeacherEditor(data::Accounts &accounts, std::function<AccountKey()> loggedIn,
                                         QWidget *parent)
    : AccountEditor(QStringLiteral("Edit Teacher"), *accounts.teachers(), accounts.teacherSource(),
                    parent),
      accounts_(accounts), loggedIn_(std::move(loggedIn))
{
    // The logged-in key is asked for inside the action, at the moment Delete is clicked, so a
    // login made after the editor was built is seen; the student table is passed along with the
    // teacher table.
    navigator_->setAction(ui::DbNavigator::Button::Delete, [this] {
        deleteCurrentTeacher(*teachers(), *accounts_.students(), loggedIn_());
    });

    salutationBox_ = rows_.edit("salutationBox", QStringLiteral("Sal"), field::Surname);
    firstNameBox_ = rows_.edit("firstNameBox", QStringLiteral("First Name"), field::First_Name);
    lastNameBox_ = rows_.edit("lastNameBox", QStringLiteral("Last Name"), field::Last_Name);
    initialBox_ = rows_.edit("initialBox", QStringLiteral("Initial"), field::Initial);
    ssNumberBox_ = rows_.edit("ssNumberBox", QStringLiteral("SS Number"), field::SS_Number);

    // Bound to the teacher's grade, so the list shows it and a choice is
    // kept.
    gradeList_ = new ui::DbLookupCombo(this);
    gradeList_->setObjectName(QStringLiteral("gradeList"));
    gradeList_->setLookup(accounts_.grades(), field::Grade_Name,
                          {{field::Grade_Name, 30, QStringLiteral("Grade Name")}});
    gradeList_->bindField(accounts_.teacherSource(), field::Grade_Name);
    rows_.add(QStringLiteral("Grade Name"), gradeList_);

    addPasswordRow();

    loginNameBox_ = rows_.edit("loginNameBox", QStringLiteral("Login Name"), field::Login_Name);

    layOut({salutationBox_, firstNameBox_, lastNameBox_, initialBox_, ssNumberBox_, gradeList_, passwordBox_,
            removePasswordButton_, loginNameBox_});

    whenNameBoxLeft(firstNameBox_, lastNameBox_, [this] { updateLoginName(); });
    teachers()->beforePost(this, [this] { checkLoginName(); });
}

void TeacherEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as the one the window system sends when a minimised window is
    // restored, stops after the base class. The dialog then stays where the user put it and keeps
    // its focus.
    if (event->spontaneous())
        return;
    ui::centreOnScreen(this);
    // Reloaded on each show the program asks for, so the list is read again from the grade table.
    gradeList_->reload();
    salutationBox_->setFocus();
}

// Runs on every exit from a name box, even when nothing was typed: the
// record is then in edit mode and is posted by the next move, post or close.
void TeacherEditor::updateLoginName()
{
    data::Table *t = teachers();
    // With the table closed, or browsing with no records, there is no record to hold a login name,
    // so nothing is changed.
    if (!t->isOpen() || (t->state() == data::Table::State::Browse && t->isEmpty()))
        return;
    t->edit();
    t->setString(field::Login_Name, MakeLoginName(firstNameBox_->text(), lastNameBox_->text()));
}

void TeacherEditor::checkLoginName()
{
    data::Table *t = teachers();
    const QString name = t->asString(field::Login_Name);
    // The current teacher is passed so that the record's own login name does not count against it.
    if (loginNameTaken(*accounts_.students(), *t, name, currentTeacher(*t)))
        throw Error(loginNameTakenMessage(name));
}

data::Table *TeacherEditor::teachers() const
{
    return accounts_.teachers();
}

} // namespace vordana::people
