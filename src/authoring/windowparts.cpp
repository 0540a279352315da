#include "windowparts.h"

#include "wordimport.h"

#include "data/datamodule.h"
#include "data/fieldnames.h"
#include "ui/dbcontrols.h"
#include "ui/dbnavigator.h"
#include "base/error.h"
#include "base/messages.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QFileDialog>
#include <QProgressDialog>
#include <QPushButton>

namespace vordana::authoring {

QBoxLayout *buttonRow(const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

ui::DbLookupCombo *gradeList(QWidget *parent, data::TDataModule1 &dataModule, data::DataSource *source)
{
    auto *list = new ui::DbLookupCombo(parent);
    list->setObjectName(QStringLiteral("GradeList"));
    list->setLookup(dataModule.wwGradesTable, field::Grade_Name, {{field::Grade_Name, 30, QStringLiteral("Grade")}});
    list->bindField(source, field::Course_Grade_Level);
    return list;
}

void buddyLabels(QFormLayout *form)
{
    for (int row = 0; row < form->rowCount(); ++row) {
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

void importWords(QWidget *parent, data::Table &words, const QString &path)
{
    QProgressDialog progress(QStringLiteral("Adding the words to the lesson..."), QStringLiteral("&Cancel"), 0, 1,
                             parent);
    progress.setWindowTitle(QStringLiteral("Import Words"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    // Esc closes the window as a dialog's Esc does; that cancels too.
    QObject::connect(&progress, &QDialog::rejected, &progress, &QProgressDialog::cancel);
    try {
        postPending(words);
        // The words go in through a cursor of their own, so the windows that
        // show `words` follow once, at the end, instead of after every word.
        data::Table adding;
        adding.setTableName(words.filePath());
        adding.open();
        // Cancel (or Esc) stops the import at the next word; nothing stays.
        const QString report = importWordFile(adding, path, [&progress](int stored, int total) {
            progress.setMaximum(total);
            progress.setValue(stored);
            return !progress.wasCanceled();
        });
        adding.close();
        words.refresh();
        words.first();
        progress.close();
        Messages::information(report);
    } catch (const Error &e) {
        progress.close();
        Messages::error(e.text());
    }
}

void postPending(data::Table &table)
{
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
