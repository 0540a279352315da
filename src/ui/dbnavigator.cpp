/*
 * Builds a row of tool buttons, one for each entry of faces, and runs each button's work against a
 * data source's table. run uses an action set with setAction in place of standardWork and turns a
 * table Error into a message. After that it always recomputes which buttons are enabled and emits
 * clicked. updateButtons also runs whenever the source's data or the table's state changes, so the
 * bar follows moves made elsewhere.
 */
#include "dbnavigator.h"

#include "base/error.h"
#include "base/messages.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace vordana::ui {
namespace {

using Button = DbNavigator::Button;
using State = data::Table::State;

struct Face {
    Button button;
    const char *glyph;
    const char *name; // for screen readers
};

// There is one entry for each of the eleven Button values, so every Button gets a widget in
// buttons_.
const Face faces[] = {
    {Button::First, "|\u25c0", "First record"},  {Button::Prior, "\u25c0", "Prior record"},
    {Button::Next, "\u25b6", "Next record"},     {Button::Last, "\u25b6|", "Last record"},
    {Button::Insert, "+", "Insert record"},      {Button::Delete, "\u2212", "Delete record"},
    {Button::Post, "\u2714", "Post changes"},    {Button::Cancel, "\u2718", "Cancel changes"},
    {Button::Refresh, "\u21bb", "Refresh data"}, {Button::TenBack, "\u25c0\u25c0", "Back 10 records"},
    {Button::TenForward, "\u25b6\u25b6", "Forward 10 records"},
};

constexpr int tenRecords = 10;

} // namespace

DbNavigator::DbNavigator(QWidget *parent) : QWidget(parent), layout_(new QHBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    for (const Face &f : faces) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromUtf8(f.glyph));
        b->setAccessibleName(QString::fromLatin1(f.name));
        // With tab focus only, clicking a button leaves the focus in the control being edited.
        b->setFocusPolicy(Qt::TabFocus);
        b->setMinimumWidth(28);
        connect(b, &QToolButton::clicked, this, [this, button = f.button] { run(button); });
        buttons_.insert(f.button, b);
    }
    // The ten-record jumps are left out by default.
    setButtons({Button::First, Button::Prior, Button::Next, Button::Last, Button::Insert, Button::Delete,
                Button::Post, Button::Cancel, Button::Refresh});
}

void DbNavigator::setSource(data::DataSource *source)
{
    source_ = source;
    connect(source, &data::DataSource::dataChanged, this, &DbNavigator::updateButtons);
    connect(source->dataSet(), &data::Table::stateChanged, this, &DbNavigator::updateButtons);
    updateButtons();
}

void DbNavigator::setButtons(const QList<Button> &shown)
{
    // Every button is taken out and hidden first, so any button not listed stays hidden and the
    // listed ones appear in the given order.
    for (QAbstractButton *b : std::as_const(buttons_)) {
        layout_->removeWidget(b);
        b->hide();
    }
    for (Button b : shown) {
        layout_->addWidget(buttons_.value(b));
        buttons_.value(b)->show();
    }
    updateButtons();
}

void DbNavigator::setHints(const QMap<Button, QString> &hints)
{
    for (auto it = hints.begin(); it != hints.end(); ++it)
        buttons_.value(it.key())->setToolTip(it.value());
}

void DbNavigator::setAction(Button b, std::function<void()> action)
{
    actions_.insert(b, std::move(action));
}

void DbNavigator::click(Button b)
{
    buttons_.value(b)->click();
}

void DbNavigator::run(Button b)
{
    try {
        // An action set for a button runs even when no source is set.
        if (const auto action = actions_.value(b))
            action();
        else
            standardWork(b);
    } catch (const Error &e) {
        Messages::error(e.text());
    }
    // This is also reached after an error, so the bar and any listeners see the table as it was
    // left.
    updateButtons();
    emit clicked(b);
}

void DbNavigator::standardWork(Button b)
{
    if (!source_)
        return;
    data::Table *t = source_->dataSet();
    switch (b) {
    case Button::First:
        t->first();
        break;
    case Button::Prior:
        t->prior();
        break;
    case Button::Next:
        t->next();
        break;
    case Button::Last:
        t->last();
        break;
    case Button::Insert:
        t->insert();
        break;
    case Button::Delete:
        // Delete asks for confirmation first; answering No leaves the table untouched.
        if (Messages::askYesNo(Messages::Icon::Confirmation, QStringLiteral("Delete record?")))
            t->remove();
        break;
    case Button::Post:
        t->post();
        break;
    case Button::Cancel:
        t->cancel();
        break;
    case Button::Refresh:
        t->refresh();
        break;
    case Button::TenBack:
        // Example: from record 15 this goes to 5; from record 3 it stops at 1.
        t->setRecNo(qMax(1, t->recNo() - tenRecords));
        break;
    case Button::TenForward:
        // Example: with 12 records, from record 8 this goes to 12, not 18.
        t->setRecNo(qMin(t->recordCount(), t->recNo() + tenRecords));
        break;
    }
}

// Moving is possible towards records that exist on that side (from a new
// record, every record is on both sides); a record can be deleted when
// there is one; post and cancel only while a record is changed.
void DbNavigator::updateButtons()
{
    const data::Table *t = source_ ? source_->dataSet() : nullptr;
    const bool open = t && t->isOpen();
    const State state = open ? t->state() : State::Inactive;
    const bool changing = state == State::Edit || state == State::Insert;
    const int count = open ? t->recordCount() : 0;
    const int at = open ? t->recNo() : 0;
    // Example: browsing record 1 of 3 gives back false and forward true. While inserting into an
    // empty table both are false, yet Delete stays enabled.
    const bool back = open && (state == State::Insert ? count > 0 : at > 1);
    const bool forward = open && (state == State::Insert ? count > 0 : at < count);
    const auto enable = [this](Button b, bool on) { buttons_.value(b)->setEnabled(on); };
    enable(Button::First, back);
    enable(Button::Prior, back);
    enable(Button::TenBack, back);
    enable(Button::Next, forward);
    enable(Button::Last, forward);
    enable(Button::TenForward, forward);
    enable(Button::Insert, open);
    enable(Button::Delete, open && (count > 0 || state == State::Insert));
    enable(Button::Post, changing);
    enable(Button::Cancel, changing);
    enable(Button::Refresh, open);
}

} // namespace vordana::ui
