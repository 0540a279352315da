/*
 * Helpers the authoring dialogs share: layout pieces, a grade lookup bound to Course_Grade_Level,
 * label buddies, the word-file chooser, the threaded word import and the posting of a table's
 * pending change. importWords first posts the shown table's pending change. It then runs
 * importWordFile on a background thread against a second table opened on the same file, and
 * afterwards refreshes the shown table once. postPendingOrTakeBack wraps postPending for a
 * dialog's done().
 */
#include "windowparts.h"

#include "wordimport.h"

#include "data/accounts.h"
#include "data/fieldnames.h"
#include "ui/backgroundwork.h"
#include "ui/dbcontrols.h"
#include "ui/dbnavigator.h"
#include "base/error.h"
#include "base/messages.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QFileDialog>
#include <QPushButton>

namespace vordana::authoring {

QBoxLayout *buttonRow(const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    // The stretch goes in before the buttons, so it pushes them to the right edge.
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

ui::DbLookupCombo *gradeList(QWidget *parent, data::Accounts &accounts, data::DataSource *source)
{
    auto *list = new ui::DbLookupCombo(parent);
    list->setObjectName(QStringLiteral("gradeList"));
    list->setLookup(accounts.grades(), field::Grade_Name, {{field::Grade_Name, 30, QStringLiteral("Grade")}});
    list->bindField(source, field::Course_Grade_Level);
    return list;
}

void buddyLabels(QFormLayout *form)
{
    for (int row = 0; row < form->rowCount(); ++row) {
        // itemAt gives null for an empty role, so the label and field are both checked. A field
        // that is a layout has no widget and is skipped.
        auto *label = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)
                                                 ? form->itemAt(row, QFormLayout::LabelRole)->widget()
                                                 : nullptr);
        QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
        if (label && field && field->widget())
            label->setBuddy(field->widget());
    }
}

QString chooseWordFile(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Import Words"), QString(),
                                        QStringLiteral("Word lists (*.txt *.csv);;All files (*)"));
}

void importWords(QWidget *parent, data::Table &words, const QString &path, const QString &language)
{
    try {
        // Posted first so that the second table, which reads the file, sees the edited record when
        // it checks for clashes.
        postPending(words);
        // The words go in on a thread of their own, through a cursor of its
        // own: the windows keep painting, and those that show `words` follow
        // once, at the end, instead of after every word.
        const QString wordFile = words.filePath();
        // Written by the work through the reference capture and shown only after run returns.
        QString report;
        ui::BackgroundWork::run(
            parent, QStringLiteral("Import Words"), QStringLiteral("Adding the words to the lesson..."),
            [&](ui::WorkProgress &progress) {
                // A table of its own on the same file path, so the shown table's cursor, and the
                // windows bound to it, do not move during the import.
                data::Table adding;
                adding.setTableName(wordFile);
                adding.open();
                // Cancel (or Esc) stops the import at the next word and
                // nothing is kept; once the last word is stored, Cancel no
                // longer stops it.
                report = importWordFile(adding, path, language, [&progress](int stored, int total) {
                    // The total is set on each call. With 5 fresh words the calls run (1,5) to
                    // (5,5), and at (5,5) keeping() is called.
                    progress.setTotal(total);
                    try {
                        progress.step(stored);
                        if (stored == total)
                            progress.keeping();
                        return true;
                    } catch (const ui::WorkCancelled &) {
                        return false;
                    }
                });
            });
        // Refresh, then go to the first record, so the shown table picks up the added rows in one
        // go and lands on the first word.
        words.refresh();
        words.first();
        Messages::information(report);
    } catch (const Error &e) {
        // Any Error that reaches here is shown as an error message in place of the report.
        Messages::error(e.text());
    }
}

void postPending(data::Table &table)
{
    // Only Edit and Insert hold an unposted change; in any other state nothing is posted.
    if (table.state() == data::Table::State::Edit || table.state() == data::Table::State::Insert)
        table.post();
}

bool postPendingOrTakeBack(data::Table &table, int result)
{
    try {
        postPending(table);
        return true;
    } catch (const Error &e) {
        if (result == QDialog::Rejected)
            table.cancel();
        else
            Messages::error(e.text());
        return false;
    }
}

} // namespace vordana::authoring
