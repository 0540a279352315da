#pragma once

#include <QString>

namespace vordana::data {
class Table;
}

namespace vordana::shell {

// What the program does to an installation before its first login, apart
// from the windows it shows. A fresh installation carries the marker file
// "firststart.txt"; the first start is due on it, and also whenever nobody
// can administer the installation, so a first start that was cancelled or
// cut short cannot lock the school out. The marker is used up only once the
// first start has made an administrator.
class FirstStart {
public:
    // root: the installation's root directory, with its trailing slash.
    FirstStart(const QString &root, data::Table &students, data::Table &teachers, data::Table &config);

    // Whether the first administrator has still to be made.
    bool due() const { return due_; }
    // On a fresh installation: the alias and the settings name the root and
    // its results folder, and the update reminder counts from today, as a
    // new installation brings the newest program.
    void prepare();
    // After the administrator was (or was not) made: the marker goes once
    // somebody can administer, and the alias exists.
    void finish();

private:
    QString root_;
    QString marker_;
    bool fresh_;
    bool due_;
    data::Table &students_;
    data::Table &teachers_;
    data::Table &config_;
};

} // namespace vordana::shell
