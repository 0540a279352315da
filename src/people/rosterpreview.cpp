/*
 * Builds the dialog that shows a roster plan before any student is written: a line of counts, a
 * read-only listing from listing(), and Add and Cancel buttons whose roles map to accept and
 * reject. listing is static, so the text can be built from a plan without a window. The Add button
 * is disabled when the plan adds no one.
 */
#include "rosterpreview.h"

#include "ui/datetext.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vordana::people {

namespace {
// "1 student", "2 students".
QString count(qsizetype n, const QString &thing)
{
    // The plural s is added for every count but 1, so 0 gives "0 students".
    return QStringLiteral("%1 %2%3").arg(n).arg(thing, n == 1 ? QString() : QStringLiteral("s"));
}
} // namespace

RosterPreview::RosterPreview(const RosterPlan &plan, const QString &fileName, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Import Students"));
    auto *intro = new QLabel(
        QStringLiteral("The roster %1 has %2 to add and %3 to skip. Nothing is written until you click Add.")
            .arg(QFileInfo(fileName).fileName(), count(plan.toAdd.size(), QStringLiteral("student")),
                 count(plan.skipped.size(), QStringLiteral("row"))),
        this);
    intro->setWordWrap(true);
    auto *list = new QPlainTextEdit(listing(plan), this);
    list->setObjectName(QStringLiteral("previewList"));
    list->setReadOnly(true);
    list->setTabChangesFocus(true);
    // Sized for about 90 average characters by 18 lines in the dialog's font.
    list->setMinimumSize(fontMetrics().averageCharWidth() * 90, fontMetrics().height() * 18);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *add = buttons->addButton(QStringLiteral("&Add %1").arg(count(plan.toAdd.size(), QStringLiteral("Student"))),
                                          QDialogButtonBox::AcceptRole);
    add->setObjectName(QStringLiteral("addButton"));
    add->setEnabled(!plan.toAdd.isEmpty());
    QPushButton *cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    // The stretch factor gives the listing all extra height when the dialog grows.
    layout->addWidget(list, 1);
    layout->addWidget(buttons);
    list->setFocus();
}

// A name with a line break in it is shown on one line, its parts joined by
// " / ", so that every row of the listing is one line.
QString RosterPreview::listing(const RosterPlan &plan)
{
    QStringList lines;
    lines << QStringLiteral("Will be added (%1):").arg(plan.toAdd.size());
    for (const RosterStudent &s : plan.toAdd) {
        QStringList details;
        if (!s.grade.isEmpty())
            details << s.grade;
        if (!s.teacher.isEmpty())
            details << QStringLiteral("teacher %1").arg(s.teacher);
        if (s.birthDate.isValid())
            details << QStringLiteral("born %1").arg(ui::dateText(s.birthDate));
        // Empty parts are removed, so a student without an initial reads "Anna Lee" and not "Anna
        // Lee".
        QStringList name{s.firstName, s.initial, s.lastName};
        name.removeAll(QString());
        // %4 holds the cut note only when loginNameCut is set, and %5 holds the details after a
        // comma only when there are any.
        lines << QStringLiteral("  line %1: %2 - login name '%3'%4%5")
                     .arg(s.line)
                     .arg(name.join(QLatin1Char(' ')), s.loginName,
                          s.loginNameCut ? QStringLiteral(" (cut to %1 characters)").arg(s.loginName.size())
                                         : QString(),
                          details.isEmpty() ? QString() : QStringLiteral(", ") + details.join(QStringLiteral(", ")));
    }
    lines << QString() << QStringLiteral("Will be skipped (%1):").arg(plan.skipped.size());
    for (const RosterSkip &s : plan.skipped)
        lines << QStringLiteral("  line %1: %2 - %3")
                     .arg(s.line)
                     .arg(QString(s.name).replace(QLatin1Char('\n'), QStringLiteral(" / ")), s.reason);
    return lines.join(QLatin1Char('\n'));
}

} // namespace vordana::people
