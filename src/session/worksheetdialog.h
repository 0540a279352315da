#pragma once

#include "results/worksheet.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace vordana::data {
class Table;
}

namespace vordana::session {

// Asks how a lesson's worksheet is printed: its words in the lesson's order
// or shuffled with a seed (a new one each time, which may be typed to print
// an earlier order again). "Preview..." shows the pages, to print or save
// as PDF.
class WorksheetDialog : public QDialog {
    Q_OBJECT
public:
    explicit WorksheetDialog(results::Worksheet sheet, QWidget *parent = nullptr);

    // The sheet in the order chosen.
    results::Worksheet worksheet() const;
    QString pdfName() const;

public slots:
    void preview();

private:
    results::Worksheet sheet_;
    QCheckBox *shuffleCheck_;
    QSpinBox *seedBox_;
    QPushButton *previewButton_;
    QPushButton *cancelButton_;
};

// The worksheet of the lesson on which the lesson table stands (its course
// on the course table's current record), asked for and previewed; a lesson
// without words is told about.
void printWorksheet(const data::Table &course, const data::Table &lesson, QWidget *parent);

} // namespace vordana::session
