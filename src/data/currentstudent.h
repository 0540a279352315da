#pragma once

#include "studentdisplay.h"
#include "tableregistry.h"

namespace vordana::data {

// The student who logged in, the result table of their answers (which
// follows them) and the record of their open practice or test session.
class CurrentStudent : public QObject {
    Q_OBJECT
public:
    explicit CurrentStudent(TableRegistry &registry, QObject *parent = nullptr);

    // The list the login chooses a student from; its current record is the
    // student logged in.
    Table *student() const { return registry_.table(SharedTable::LoginStudent); }
    Table *answers() const { return registry_.table(SharedTable::Answers); }
    Table *sessions() const { return registry_.table(SharedTable::Sessions); }

    // The text size and contrast of the student logged in.
    StudentDisplay display() const;

    // Points the answer table at the current student's result file, once
    // start-up is complete, making the file when it does not exist yet.
    void followStudent();

private:
    TableRegistry &registry_;
};

} // namespace vordana::data
