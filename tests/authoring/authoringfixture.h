/*
 * Prepares each authoring test and undoes it afterwards through one base class that the other
 * fixtures derive from. The constructor lays out the installation tables for the chosen store,
 * opens the shared tables through dm, marks startup complete and adds the one course. The
 * destructor releases dm before clearing the two global flags, so a later test starts with neither
 * set.
 */
#pragma once

// A temporary installation with its tables (in files, or on the test's
// database server) opened by the central data module, one course
// "Grade 3: Week 1" (folder "Grade 3 Week 1") current, and scripted
// messages.
#include "data/sharedtables.h"
#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "support/qstringprinter.h"
#include "support/scriptedmessages.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace vordana::test {

class AuthoringTest : public ::testing::Test {
protected:
    explicit AuthoringTest(Store store = Store::Files)
    {
        makeInstallationTables(dir.path(), store);
        dm = test::makeSharedTables();
        test::openSharedTables(*dm);
        programValues().startupComplete = true;
        addCourse(QStringLiteral("Grade 3: Week 1"), QStringLiteral("Grade 3 Week 1"));
    }
    ~AuthoringTest() override
    {
        dm.reset();
        programValues().startupComplete = false;
        programValues().silentCreation = false;
    }

    // Sets the path directly instead of forming it from the name, so a test can choose any folder
    // for a course.
    void addCourse(const QString &name, const QString &path)
    {
        data::Table *c = dm->lesson.courses();
        c->append();
        c->setString(field::Course_Name, name);
        c->setString(field::Course_Path, path);
        c->post();
    }

    QString root() const { return programValues().rootDirectory; }
    // The folder of the fixture's own course, matching the path the constructor gave it.
    QString courseDir() const { return paths::join(root(), QStringLiteral("lessons/Grade 3 Week 1")); }
    QString wordFile(const QString &fname) const { return paths::join(courseDir(), fname); }
    int lessonCount() const { return dm->lesson.lessons()->recordCount(); }

    QStringList wordsOf(data::Table &t) const
    {
        QStringList out;
        for (const QStringList &row : t.readAll({field::Word}))
            out << row.at(0);
        return out;
    }

    TempDir dir;
    ScriptedMessages messages;
    std::unique_ptr<data::SharedTables> dm;
};

} // namespace vordana::test
