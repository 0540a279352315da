#pragma once

#include "tableregistry.h"

namespace vordana::data {

// The student and teacher accounts and the grades they belong to, with the
// list the login chooses a teacher from (its current record is the teacher
// logged in).
class Accounts {
public:
    explicit Accounts(TableRegistry &registry) : registry_(registry) {}

    Table *students() const { return registry_.table(SharedTable::Students); }
    DataSource *studentSource() const { return registry_.source(SharedTable::Students); }
    Table *teachers() const { return registry_.table(SharedTable::Teachers); }
    DataSource *teacherSource() const { return registry_.source(SharedTable::Teachers); }
    Table *grades() const { return registry_.table(SharedTable::Grades); }
    Table *loginTeacher() const { return registry_.table(SharedTable::LoginTeacher); }
    // The students' text sizes and contrasts (studentdisplay.h).
    Table *displays() const { return registry_.table(SharedTable::Displays); }

private:
    TableRegistry &registry_;
};

} // namespace vordana::data
