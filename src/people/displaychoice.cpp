/*
 * Keeps two combo boxes in step with the current student's stored text size and contrast.
 * showStored fills them when the student source reports a whole-record change. choose marks a
 * choice pending and puts the record into edit. The table's afterPost then calls store, which
 * writes the choice under the student number. pending_ ties these three steps together.
 */
#include "displaychoice.h"

#include "base/error.h"
#include "base/messages.h"
#include "data/fieldnames.h"
#include "data/table.h"

#include <QComboBox>

namespace vordana::people {
namespace {
// The order here is the order of the contrast list's items, so a list index maps to a Contrast
// through this list.
const QList<data::Contrast> contrasts = {data::Contrast::Usual, data::Contrast::BlackOnWhite,
                                         data::Contrast::WhiteOnBlack};
} // namespace

DisplayChoice::DisplayChoice(data::DataSource *students, data::Table &displays, QWidget *owner)
    : QObject(owner), students_(students), displays_(displays)
{
    textSizeList_ = new QComboBox(owner);
    textSizeList_->setObjectName(QStringLiteral("textSizeList"));
    // Each item carries its size as item data, which chosen reads back.
    for (int size : data::textSizes)
        textSizeList_->addItem(QStringLiteral("%1 %").arg(size), size);
    textSizeList_->setToolTip(QStringLiteral("How large the student's lesson list and practice window show text"));
    contrastList_ = new QComboBox(owner);
    contrastList_->setObjectName(QStringLiteral("contrastList"));
    for (data::Contrast c : contrasts)
        contrastList_->addItem(c == data::Contrast::Usual ? QStringLiteral("Lesson colours") : data::contrastText(c));
    contrastList_->setToolTip(QStringLiteral("High contrast shows black on white or white on black, with a thick "
                                             "frame around the control that has the focus"));
    connect(textSizeList_, &QComboBox::activated, this, &DisplayChoice::choose);
    connect(contrastList_, &QComboBox::activated, this, &DisplayChoice::choose);
    connect(students, &data::DataSource::dataChanged, this, [this](const QString &field) {
        // Only an empty field name leads to a refresh; a change to one field leaves the lists
        // alone.
        if (field.isEmpty())
            showStored();
    });
    // Runs after every post of the student table; store does nothing unless a choice is pending.
    students->dataSet()->afterPost(this, [this](bool) { store(); });
    showStored();
}

data::Table *DisplayChoice::students() const
{
    return students_ ? students_->dataSet() : nullptr;
}

data::StudentDisplay DisplayChoice::chosen() const
{
    return {textSizeList_->currentData().toInt(), contrasts.value(contrastList_->currentIndex())};
}

// Another record, or the same one read anew: what is stored for it. A
// choice stays while its record is still being edited.
void DisplayChoice::showStored()
{
    data::Table *t = students();
    // pending_ alone is not enough: once the table is back in Browse, the choice was posted or
    // cancelled, so the stored value is shown.
    if (pending_ && t && t->state() != data::Table::State::Browse)
        return;
    pending_ = false;
    data::StudentDisplay display;
    // A closed or empty table, or a record without a number, shows a default-constructed
    // StudentDisplay.
    if (t && t->isOpen() && !t->isEmpty() && !t->isNull(field::Student_Number))
        display = data::displayOf(displays_, t->asFloat(field::Student_Number));
    // A size not in textSizes gives index -1, which leaves the list with no item selected.
    textSizeList_->setCurrentIndex(int(data::textSizes.indexOf(display.textSize)));
    contrastList_->setCurrentIndex(int(contrasts.indexOf(display.contrast)));
}

void DisplayChoice::choose()
{
    data::Table *t = students();
    if (!t || !t->isOpen())
        return;
    // Edit mode lets a later post happen, and that post is what stores the choice.
    if (t->state() == data::Table::State::Browse)
        t->edit();
    pending_ = true;
}

void DisplayChoice::store()
{
    if (!pending_)
        return;
    // The flag is cleared before writing, so a failed write is reported once and not retried on
    // the next post.
    pending_ = false;
    try {
        data::storeDisplay(displays_, students()->asFloat(field::Student_Number), chosen());
    } catch (const Error &e) {
        // Shown rather than thrown, because the student record has already posted.
        Messages::error(QStringLiteral("The text size and contrast could not be kept: %1").arg(e.text()));
    }
}

} // namespace vordana::people
