#pragma once

#include "data/studentdisplay.h"

#include <QObject>
#include <QPointer>

class QComboBox;
class QWidget;

namespace vordana::data {
class DataSource;
class Table;
}

namespace vordana::people {

// The text size and contrast lists of the student editor. They show what
// the current student chose (kept in Display.DB beside the student's
// record); a choice puts the student record into edit mode and is stored
// when that record is posted, so a new student's choice is kept with the
// number the post gives them. Moving to another record forgets a choice
// not posted.
class DisplayChoice : public QObject {
    Q_OBJECT
public:
    DisplayChoice(data::DataSource *students, data::Table &displays, QWidget *owner);

    QComboBox *textSizeList() const { return textSizeList_; }
    QComboBox *contrastList() const { return contrastList_; }
    data::StudentDisplay chosen() const;

private:
    void showStored();
    void choose();
    void store();
    data::Table *students() const;

    QPointer<data::DataSource> students_;
    data::Table &displays_;
    QComboBox *textSizeList_;
    QComboBox *contrastList_;
    bool pending_ = false;
};

} // namespace vordana::people
