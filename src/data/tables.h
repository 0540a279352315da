#pragma once

#include "fieldnames.h"
#include "tabledef.h"

// The structure of every table the program keeps, defined once.
namespace vordana::data::tables {

const TableDef &courses();        // Courses.DB
const TableDef &lessons();        // LESSONS.DB
const TableDef &words();          // QUESTION.DB and every lesson's word table
const TableDef &results();        // every student's result table
const TableDef &students();       // Students.DB
const TableDef &teachers();       // TEACHER.DB
const TableDef &grades();         // grades.db
const TableDef &difficulty();     // diffclty.db
const TableDef &config();         // config.DB
const TableDef &testResults();    // Testrslt.DB
const TableDef &displays();       // Display.DB: students' text size and contrast
const TableDef &backgrounds();    // backgrnd.db
const TableDef &praise();         // correct.db
const TableDef &reproof();        // notcorrect.db
const TableDef &netLessons();     // netlessons/netlessons.db
const TableDef &submitNetLessons(); // submitnetlessons.db, same structure
const TableDef &expCourses();     // ExpCourses.db of a lesson package
const TableDef &expLessons();     // ExpLessons.db of a lesson package

// The tables that lie in the root directory of every installation.
QList<const TableDef *> installationTables();

} // namespace vordana::data::tables
