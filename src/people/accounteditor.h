#pragma once

#include "formrows.h"

#include <QDialog>
#include <QList>

class QPushButton;

namespace vordana::data {
class DataSource;
class Table;
}
namespace vordana::ui {
class DbNavigator;
}

namespace vordana::people {

class PasswordBox;

// What the student and the teacher editor share: the record navigator at
// the top, the caption-and-box form, the password row with its "Remove
// Password" button, and Close at the bottom right, which posts the pending
// changes first.
class AccountEditor : public QDialog {
    Q_OBJECT
public:
    ui::DbNavigator *navigator() const { return navigator_; }

public slots:
    // Posts the pending changes and closes; a refused post is shown and the
    // window stays open with what was typed.
    void postAndClose();
    // Escape and the title bar close the window as Close does.
    void reject() override;

protected:
    AccountEditor(const QString &title, data::Table &table, data::DataSource *source, QWidget *parent);

    // Adds the password box with "Remove Password" beside it.
    void addPasswordRow();
    // Lays the window out: navigator, form, then the buttons with left at
    // the left. Tab goes through the navigator, then fields in this order,
    // then Close.
    void layOut(const QList<QWidget *> &fields, QPushButton *left = nullptr);

    ui::DbNavigator *navigator_;
    FormRows rows_;
    PasswordBox *passwordBox_ = nullptr;
    QPushButton *removePasswordButton_ = nullptr;
    QPushButton *closeButton_;

private:
    data::Table &table_;
};

} // namespace vordana::people
