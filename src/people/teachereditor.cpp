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
    navigator_->setAction(ui::DbNavigator::Button::Delete, [this] {
        deleteCurrentTeacher(*teachers(), *accounts_.students(), loggedIn_());
    });

    salutation_ = rows_.edit("SalEdit", QStringLiteral("Sal"), field::Surname);
    firstName_ = rows_.edit("FirstNameEdit", QStringLiteral("First Name"), field::First_Name);
    lastName_ = rows_.edit("LastNameEdit", QStringLiteral("Last Name"), field::Last_Name);
    initial_ = rows_.edit("InitialEdit", QStringLiteral("Initial"), field::Initial);
    ssNumber_ = rows_.edit("SSNumberEdit", QStringLiteral("SS Number"), field::SS_Number);

    // Bound to the teacher's grade, so the list shows it and a choice is
    // kept.
    grade_ = new ui::DbLookupCombo(this);
    grade_->setObjectName(QStringLiteral("GradeList"));
    grade_->setLookup(accounts_.grades(), field::Grade_Name,
                      {{field::Grade_Name, 30, QStringLiteral("Grade Name")}});
    grade_->bindField(accounts_.teacherSource(), field::Grade_Name);
    rows_.add(QStringLiteral("Grade Name"), grade_);

    addPasswordRow();

    loginName_ = rows_.edit("LoginNameEdit", QStringLiteral("Login Name"), field::Login_Name);

    layOut({salutation_, firstName_, lastName_, initial_, ssNumber_, grade_, password_, removePassword_, loginName_});

    whenNameBoxLeft(firstName_, lastName_, [this] { EditFirst_NameExit(); });
    teachers()->beforePost(this, [this] { checkLoginName(); });
}

void TeacherEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    ui::centreOnScreen(this);
    grade_->reload();
    salutation_->setFocus();
}

// Runs on every exit from a name box, even when nothing was typed: the
// record is then in edit mode and is posted by the next move, post or close.
void TeacherEditor::EditFirst_NameExit()
{
    data::Table *t = teachers();
    if (!t->isOpen() || (t->state() == data::Table::State::Browse && t->isEmpty()))
        return;
    t->edit();
    t->setString(field::Login_Name, MakeLoginName(firstName_->text(), lastName_->text()));
}

void TeacherEditor::checkLoginName()
{
    data::Table *t = teachers();
    const QString name = t->asString(field::Login_Name);
    if (loginNameTaken(*accounts_.students(), *t, name, currentTeacher(*t)))
        throw Error(loginNameTakenMessage(name));
}

data::Table *TeacherEditor::teachers() const
{
    return accounts_.teachers();
}

} // namespace vordana::people
