#pragma once

#include <QDialog>

namespace vordana::data {
class Accounts;
class NetLessons;
}

namespace vordana::update {

// "Internet Lesson Submission Name": the submitter's details, kept in the
// first record of submitnetlessons.db in the installation's root and shown
// again next time. However the window is closed, what was typed is stored.
class SubmitLessonsWindow : public QDialog {
    Q_OBJECT
public:
    explicit SubmitLessonsWindow(data::Accounts &accounts, data::NetLessons &netLessons, QWidget *parent = nullptr);

    // The installation's root, set before each opening.
    void setRoot(const QString &root) { root_ = root; }
    QString detailsFile() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openDetails();
    void storeDetails();

    data::Accounts &accounts_;

    data::NetLessons &netLessons_;
    QString root_;
};

} // namespace vordana::update
