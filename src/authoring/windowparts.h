#pragma once

#include "data/table.h"

#include <QLabel>
#include <QList>
#include <QString>

class QBoxLayout;
class QFormLayout;

class QPushButton;
class QWidget;

namespace vordana::data {
class TDataModule1;
}
namespace vordana::ui {
class DbEdit;
class DbLookupCombo;
class DbNavigator;
}

// The pieces the authoring windows share, so they look and behave alike.
namespace vordana::authoring {

QLabel *heading(QWidget *parent, const QString &text);
QLabel *instructions(QWidget *parent, const QString &text);
// A button that Enter presses only while it has the focus.
QPushButton *button(QWidget *parent, const char *name, const QString &text);
// The buttons at the right, in a row.
QBoxLayout *buttonRow(const QList<QPushButton *> &buttons);
ui::DbEdit *boundEdit(QWidget *parent, const char *name, data::DataSource *source, const QString &field);
// "Grade Level": the grade names of grades.db, written into Course_Grade_Level.
ui::DbLookupCombo *gradeList(QWidget *parent, data::TDataModule1 &dataModule, data::DataSource *source);
// The form's labels take the access keys of their texts for their fields.
void buddyLabels(QFormLayout *form);
// Tab goes through the widgets in this order.
void tabOrder(const QList<QWidget *> &order);
// First, prior, next, last, insert, delete and post, with their hints.
ui::DbNavigator *navigator(QWidget *parent, const char *name, data::DataSource *source);
// The file dialog of "Import Words..."; empty when nothing was chosen.
QString chooseWordFile(QWidget *parent);
// "Import Words...": adds the words of the file with a progress bar while
// they are stored, then shows what was added and skipped, or what went wrong.
void importWords(QWidget *parent, data::Table &words, const QString &path);
// Posts the table's pending edit or insert, if any.
void postPending(data::Table &table);

} // namespace vordana::authoring
