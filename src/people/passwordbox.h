#pragma once

#include <QLineEdit>
#include <QPointer>

namespace vordana::data {
class DataSource;
class Table;
}

namespace vordana::people {

// The password box of an account record. It never shows a stored password:
// its grey text says whether the account has one. What is typed stays in
// the box (shown as dots) and is stored only when the record is posted, as
// a hash, with the password marked set; moving to another record or
// cancelling forgets it. Typing puts the record into edit mode.
class PasswordBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PasswordBox(QWidget *parent = nullptr);
    void bind(data::DataSource *source);
    // Whether the record, as it stands, has a password.
    bool accountHasPassword() const;

public slots:
    // Asks first; then clears the password of the record (not posted yet).
    void removePassword();

signals:
    void accountHasPasswordChanged(bool has);

private:
    void showStatus();
    void storeTyped();
    data::Table *table() const;

    QPointer<data::DataSource> source_;
};

} // namespace vordana::people
