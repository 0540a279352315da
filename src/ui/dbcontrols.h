#pragma once

#include "data/table.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <functional>

class QTableView;

// Boxes, check boxes and lists bound to a field of a table's current record:
// they show the field, follow every data change, and write what the user
// enters (putting the record into edit mode first).
namespace vordana::ui {

class TableModel;

// Ties one widget to one field; the widgets below use it.
class FieldLink : public QObject {
    Q_OBJECT
public:
    FieldLink(QObject *owner, data::DataSource *source, const QString &field);
    data::Table *table() const;
    const QString &field() const { return field_; }
    bool active() const;
    QString text() const;
    // Writes a value, editing the record first when it is only browsed.
    void write(const QVariant &value);

signals:
    void changed();

private:
    QPointer<data::DataSource> source_;
    QString field_;
};

class DbEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbEdit(QWidget *parent = nullptr);
    void bind(data::DataSource *source, const QString &field);
    // Writes the typed text now (it is also written as it is typed).
    void commit();

private:
    void refresh();
    FieldLink *link_ = nullptr;
};

// A check box writing "T" when checked and "F" when cleared; it writes
// nothing until the user touches it.
class DbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DbCheckBox(const QString &text, QWidget *parent = nullptr);
    void bind(data::DataSource *source, const QString &field);

private:
    void refresh();
    FieldLink *link_ = nullptr;
};

// A date box: a date is typed as MM/DD/YYYY, with or without the slashes,
// or chosen from a calendar (the button, Alt+Down or F4), which opens at
// the shown date or else at today. Deleting the text clears the date. What
// was typed is written on leaving the box or on Enter; an impossible date is
// refused with a message and the stored date shown again, so Tab always
// moves on.
class DbDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbDateEdit(QWidget *parent = nullptr);
    void bind(data::DataSource *source, const QString &field);
    // Writes the typed date now.
    void commit();
    // The calendar, while it is open.
    QCalendarWidget *calendar() const { return calendar_; }
    void openCalendar();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();
    QDate stored() const;
    FieldLink *link_ = nullptr;
    QPointer<QCalendarWidget> calendar_;
    bool committing_ = false;
};

// A drop-down list over the records of a lookup table, showing some of its
// fields in columns with titles and grid lines. The box shows an entry by
// its first column. Only entries of the list can be chosen; typing drops the
// list and completes the first entry whose first column begins with the
// typed text. The search is always what the person typed:
// a key that no entry continues is not taken, and a name shown whole (chosen,
// or left from before) is replaced by the next search, not extended. Choosing
// an entry either makes that record the lookup table's current one, or, when
// bound to a data field, writes the entry's value into that field.
class DbLookupCombo : public QComboBox {
    Q_OBJECT
public:
    struct Column {
        QString field;
        int widthChars;
        QString title;
        // How the list shows the field's value; as stored when not set.
        std::function<QString(const QString &)> shown = {};
    };

    explicit DbLookupCombo(QWidget *parent = nullptr);
    void setLookup(data::Table *list, const QString &valueField, const QList<Column> &columns);
    void bindField(data::DataSource *source, const QString &field);
    // Reads the lookup table's records again.
    void reload();
    // Chooses the first entry that begins with text (any letter case);
    // false when there is none.
    bool chooseMatching(const QString &text);
    void chooseRow(int row);
    // Shows the entry of row (none for -1: the box is emptied) as the chosen one, writing and
    // moving nothing: for a list that shows a table's current record.
    void showRow(int row);
    // The drop-down grid, made when first needed: most boxes of a window are
    // never dropped down.
    QTableView *listView();
    void showPopup() override;
    void hidePopup() override;

signals:
    // An entry was chosen from the list.
    void closedUp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool typeKey(const QKeyEvent *key);
    void edited(const QString &text);
    void search(const QString &text);
    void showTyped(const QString &text);
    void setShown(int row, const QString &text);
    int firstRowBeginning(const QString &text) const;
    int rowOf(const QString &value) const;
    QString valueAt(int row) const;
    int rowShowing(const QString &text) const;
    QString shownAt(int row) const; // the entry as the box shows it
    void dropDown();
    void showFieldValue();
    void fitColumns();

    QPointer<data::Table> list_;
    QString valueField_;
    QList<Column> columns_;
    TableModel *model_ = nullptr;
    QTableView *view_ = nullptr;
    FieldLink *link_ = nullptr;
    QString accepted_;
    QString kept_; // the box's text while the list's records are read anew
    bool updating_ = false;
    QString typed_;     // what the person typed since the last choice
    int typedRow_ = -1; // the entry typing completed, not chosen yet
    int closedOn_ = -1; // the entry chosen when the list last closed
};

} // namespace vordana::ui
