#include "dbcontrols.h"

#include "columnwidth.h"
#include "datetext.h"
#include "tablemodel.h"
#include "base/messages.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTableView>

namespace vordana::ui {

FieldLink::FieldLink(QObject *owner, data::DataSource *source, const QString &field)
    : QObject(owner), source_(source), field_(field)
{
    connect(source, &data::DataSource::dataChanged, this, [this](const QString &f) {
        if (f.isEmpty() || f == field_)
            emit changed();
    });
    connect(source->dataSet(), &data::Table::stateChanged, this, &FieldLink::changed);
}

data::Table *FieldLink::table() const
{
    return source_ ? source_->dataSet() : nullptr;
}

bool FieldLink::active() const
{
    return table() && table()->isOpen();
}

QString FieldLink::text() const
{
    return active() ? table()->asString(field_) : QString();
}

void FieldLink::write(const QVariant &value)
{
    if (!active())
        return;
    data::Table *t = table();
    if (t->state() == data::Table::State::Browse)
        t->edit();
    if (t->value(field_) != value || value.typeId() == QMetaType::QString)
        t->setValue(field_, value);
}

DbEdit::DbEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &DbEdit::commit);
}

void DbEdit::bind(data::DataSource *source, const QString &field)
{
    link_ = new FieldLink(this, source, field);
    connect(link_, &FieldLink::changed, this, &DbEdit::refresh);
    refresh();
}

void DbEdit::commit()
{
    if (link_ && link_->active() && link_->text() != text())
        link_->write(text());
}

void DbEdit::refresh()
{
    if (!link_->active()) {
        clear();
        return;
    }
    if (const data::FieldDef *f = link_->table()->definition().field(link_->field()))
        if (f->type == data::FieldType::String)
            setMaxLength(f->size);
    const QString value = link_->text();
    if (value != text())
        setText(value);
}

DbCheckBox::DbCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    connect(this, &QCheckBox::clicked, this, [this](bool on) {
        if (link_)
            link_->write(on ? QStringLiteral("T") : QStringLiteral("F"));
    });
}

void DbCheckBox::bind(data::DataSource *source, const QString &field)
{
    link_ = new FieldLink(this, source, field);
    connect(link_, &FieldLink::changed, this, &DbCheckBox::refresh);
    refresh();
}

void DbCheckBox::refresh()
{
    setChecked(link_->text() == QLatin1String("T"));
}

DbDateEdit::DbDateEdit(QWidget *parent) : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("MM/DD/YYYY"));
    QAction *pick = addAction(style()->standardIcon(QStyle::SP_TitleBarUnshadeButton), QLineEdit::TrailingPosition);
    pick->setText(QStringLiteral("Choose the date"));
    pick->setToolTip(QStringLiteral("Choose the date from a calendar (Alt+Down)"));
    connect(pick, &QAction::triggered, this, &DbDateEdit::openCalendar);
    connect(this, &QLineEdit::editingFinished, this, &DbDateEdit::commit);
}

void DbDateEdit::bind(data::DataSource *source, const QString &field)
{
    link_ = new FieldLink(this, source, field);
    connect(link_, &FieldLink::changed, this, &DbDateEdit::refresh);
    refresh();
}

QDate DbDateEdit::stored() const
{
    return link_ && link_->active() ? link_->table()->asDate(link_->field()) : QDate();
}

void DbDateEdit::refresh()
{
    setText(dateText(stored()));
}

void DbDateEdit::commit()
{
    if (committing_ || !link_)
        return;
    committing_ = true;
    const TypedDate typed = parseTypedDate(text());
    if (typed.kind == TypedDate::Kind::NotADate) {
        const QString wrong = text();
        refresh();
        Messages::error(QStringLiteral("'%1' is not a date. Type the date as MM/DD/YYYY, for example 03/15/2010, "
                                       "or leave the box empty.")
                            .arg(wrong));
    } else if (typed.date != stored()) {
        link_->write(typed.kind == TypedDate::Kind::Date ? QVariant(typed.date) : QVariant());
        refresh();
    } else {
        refresh();
    }
    committing_ = false;
}

void DbDateEdit::keyPressEvent(QKeyEvent *event)
{
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (altDown || event->key() == Qt::Key_F4) {
        openCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DbDateEdit::openCalendar()
{
    auto *popup = new QCalendarWidget(this);
    popup->setWindowFlags(Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    const TypedDate typed = parseTypedDate(text());
    popup->setSelectedDate(typed.kind == TypedDate::Kind::Date ? typed.date : QDate::currentDate());
    connect(popup, &QCalendarWidget::activated, this, [this, popup](QDate date) {
        setText(dateText(date));
        popup->close();
        setFocus();
        commit();
    });
    connect(popup, &QCalendarWidget::clicked, popup, &QCalendarWidget::activated);
    popup->move(mapToGlobal(QPoint(0, height())));
    calendar_ = popup;
    popup->show();
    popup->setFocus();
}

DbLookupCombo::DbLookupCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DbLookupCombo::edited);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        if (row != closedOn_) // not chosen already as the list closed
            chooseRow(row);
        closedOn_ = -1;
    });
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!updating_ && lineEdit()->text() != accepted_)
            lineEdit()->setText(accepted_); // only entries of the list
    });
}

QTableView *DbLookupCombo::listView()
{
    if (view_)
        return view_;
    view_ = new QTableView(this);
    view_->setShowGrid(true);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    setView(view_);
    view_->installEventFilter(this);
    fitColumns();
    return view_;
}

void DbLookupCombo::setLookup(data::Table *list, const QString &valueField, const QList<Column> &columns)
{
    list_ = list;
    valueField_ = valueField;
    columns_ = columns;
    QList<TableModel::Column> shown;
    for (const Column &c : columns)
        shown << TableModel::Column{c.field, c.title, c.shown};
    if (shown.isEmpty())
        shown << TableModel::Column{valueField, QString()};
    const QString keep = lineEdit()->text();
    // The combo box deletes the model it had, which it owns.
    model_ = new TableModel(list, shown, this);
    setModel(model_);
    // A reset (the table's records changed) keeps what the box shows. Connected
    // after the combo box's own handler, which would choose the first entry.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        kept_ = lineEdit()->text();
        typedRow_ = -1;
    });
    setModel(model_);
    // After the combo box's own handling, which would show the first entry.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        fitColumns();
        setShown(rowShowing(kept_), kept_);
    });
    typedRow_ = -1;
    setShown(rowShowing(keep), keep);
    fitColumns();
}

void DbLookupCombo::bindField(data::DataSource *source, const QString &field)
{
    link_ = new FieldLink(this, source, field);
    connect(link_, &FieldLink::changed, this, &DbLookupCombo::showFieldValue);
    showFieldValue();
}

void DbLookupCombo::reload()
{
    if (model_)
        model_->reload();
}

void DbLookupCombo::fitColumns()
{
    if (!view_)
        return;
    int total = 0;
    for (int i = 0; i < columns_.size(); ++i) {
        const int w = columnWidthFor(*view_->horizontalHeader(), columns_[i].widthChars, columns_[i].title);
        view_->setColumnWidth(i, w);
        total += w;
    }
    view_->setMinimumWidth(total + 4);
}

void DbLookupCombo::showPopup()
{
    reload();
    dropDown();
}

void DbLookupCombo::dropDown()
{
    closedOn_ = -1;
    listView();
    QComboBox::showPopup();
}

void DbLookupCombo::hidePopup()
{
    QComboBox::hidePopup();
    // However the list closes after typing (Enter, a click elsewhere,
    // Escape), the completed entry shown in the box is the choice.
    if (typedRow_ >= 0) {
        const int row = typedRow_;
        chooseRow(row);
        closedOn_ = row;
    }
}

bool DbLookupCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Tab closes the list, keeping what the box shows, and moves on
        // instead of moving the highlight to another entry.
        if (tab && !(key->modifiers() & Qt::ControlModifier)) {
            hidePopup();
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        // Ctrl+Tab closes the list the same way and goes to the box, which
        // passes it on to the tab pages around it.
        if (tab) {
            hidePopup();
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(this, &again);
            return true;
        }
        // An access key (Alt and a letter) closes the list, keeping what the
        // box shows, and then does its work in the window: the open list
        // would otherwise keep it from the window's access keys.
        if (key->modifiers() == Qt::AltModifier && !key->text().isEmpty() && key->text().at(0).isLetterOrNumber()) {
            hidePopup();
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(window(), &again);
            return true;
        }
        // While the list is down, typing goes on in the box.
        if (typeKey(key))
            return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void DbLookupCombo::keyPressEvent(QKeyEvent *event)
{
    if (!typeKey(event))
        QComboBox::keyPressEvent(event);
}

// A printable key adds to the search, Backspace takes its last character
// back; other keys keep their usual meaning.
bool DbLookupCombo::typeKey(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key->key() == Qt::Key_Backspace) {
        QString shorter = typed_;
        shorter.chop(1);
        search(shorter);
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    search(typed_ + text);
    return true;
}

// Any other change of the box's text (pasting, deleting) is searched as it
// stands.
void DbLookupCombo::edited(const QString &text)
{
    if (!updating_)
        search(text);
}

bool DbLookupCombo::chooseMatching(const QString &text)
{
    const int row = firstRowBeginning(text);
    if (row < 0)
        return false;
    chooseRow(row);
    return true;
}

int DbLookupCombo::firstRowBeginning(const QString &text) const
{
    for (int row = 0; model_ && row < model_->rowCount(); ++row)
        if (shownAt(row).startsWith(text, Qt::CaseInsensitive))
            return row;
    return -1;
}

int DbLookupCombo::rowShowing(const QString &text) const
{
    for (int row = 0; model_ && row < model_->rowCount(); ++row)
        if (shownAt(row) == text)
            return row;
    return -1;
}

QString DbLookupCombo::shownAt(int row) const
{
    return model_ ? model_->data(model_->index(row, 0)).toString() : QString();
}

int DbLookupCombo::rowOf(const QString &value) const
{
    return model_ ? model_->rowOf(valueField_, value) : -1;
}

QString DbLookupCombo::valueAt(int row) const
{
    return model_ ? model_->text(row, valueField_) : QString();
}

void DbLookupCombo::search(const QString &text)
{
    // Nothing in the list begins so: the keystroke is not taken, and the box
    // shows what was typed before it.
    showTyped(text.isEmpty() || firstRowBeginning(text) >= 0 ? text : typed_);
}

// Shows the first entry beginning with text, the part not typed selected,
// or an empty box when nothing is typed.
void DbLookupCombo::showTyped(const QString &text)
{
    const int row = text.isEmpty() ? -1 : firstRowBeginning(text);
    const QString value = row < 0 ? QString() : shownAt(row);
    typed_ = row < 0 ? QString() : text;
    accepted_ = value;
    typedRow_ = row;
    setShown(row, value);
    if (row >= 0) {
        if (!listView()->isVisible())
            dropDown();
        view_->setCurrentIndex(model_->index(row, 0));
    }
    lineEdit()->setSelection(int(text.size()), int(value.size() - text.size()));
}

// The box shows text with row as the list's current entry (-1: none). Kept
// together, the box losing the focus (as the list drops down) finds no other
// entry to choose.
void DbLookupCombo::setShown(int row, const QString &text)
{
    updating_ = true;
    setCurrentIndex(row);
    lineEdit()->setText(text);
    updating_ = false;
}

void DbLookupCombo::chooseRow(int row)
{
    if (!model_ || row < 0 || row >= model_->rowCount())
        return;
    typedRow_ = -1;
    accepted_ = shownAt(row);
    typed_.clear();
    setShown(row, accepted_);
    if (link_)
        link_->write(valueAt(row));
    else if (list_ && list_->isOpen())
        list_->setRecNo(row + 1);
    hidePopup();
    emit closedUp();
}

void DbLookupCombo::showRow(int row)
{
    const bool valid = model_ && row >= 0 && row < model_->rowCount();
    accepted_ = valid ? shownAt(row) : QString();
    typed_.clear();
    typedRow_ = -1;
    setShown(valid ? row : -1, accepted_);
}

void DbLookupCombo::showFieldValue()
{
    const int row = rowOf(link_->text());
    accepted_ = row < 0 ? link_->text() : shownAt(row);
    typed_.clear();
    setShown(row, accepted_);
}

} // namespace vordana::ui
