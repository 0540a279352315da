#pragma once

#include "data/table.h"
#include "ui/formparts.h"

#include <QLabel>
#include <QList>
#include <QString>

class QBoxLayout;
class QFormLayout;

class QPushButton;
class QWidget;

namespace vordana::data {
class Accounts;
}
namespace vordana::ui {
class DbLookupCombo;
}

// The pieces the authoring windows share, so they look and behave alike.
namespace vordana::authoring {

// The pieces every window shares, by their short names here.
using ui::boundEdit;
using ui::button;
using ui::heading;
using ui::instructions;
using ui::navigator;
using ui::tabOrder;

// The buttons at the right, in a row.
QBoxLayout *buttonRow(const QList<QPushButton *> &buttons);
// "Grade Level": the grade names of grades.db, written into Course_Grade_Level.
ui::DbLookupCombo *gradeList(QWidget *parent, data::Accounts &accounts, data::DataSource *source);
// The form's labels take the access keys of their texts for their fields.
void buddyLabels(QFormLayout *form);
// The file dialog of "Import Words..."; empty when nothing was chosen.
QString chooseWordFile(QWidget *parent);
// "Import Words...": adds the words of the file on a thread of their own
// behind a progress window with Cancel, then refreshes `words` and shows what
// was added and skipped, or what went wrong.
void importWords(QWidget *parent, data::Table &words, const QString &path, const QString &language);
// Posts the table's pending edit or insert, if any.
void postPending(data::Table &table);
// As postPending(), for an editor's done(result). When the post is refused,
// Close (Accepted) shows why and the record stays in edit to be corrected;
// Escape or the title bar (Rejected) takes the change back, so the record
// shows its stored values and the window stays open showing them. Returns
// whether the change was stored (or none was pending): the window may close.
bool postPendingOrTakeBack(data::Table &table, int result);

} // namespace vordana::authoring
