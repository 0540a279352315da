#pragma once

// What the window tests of student and teacher accounts share: a temporary
// installation with two teachers and two grades, the data module over it,
// scripted messages, and a login through the real login window.
#include "assistant/speakingcharacter.h"
#include "data/sharedtables.h"
#include "data/table.h"
#include "shell/logindialog.h"
#include "support/qstringprinter.h"
#include "support/recordingagent.h"
#include "support/scriptedmessages.h"
#include "support/testsupport.h"
#include "ui/dbcontrols.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace vordana::test {

class PeopleFixture : public ::testing::Test {
protected:
    PeopleFixture()
    {
        makeInstallationTables(dir.path());
        addRecord("TEACHER.DB", {{"Login_Name", "mbrown"}, {"Last_Name", "Brown"}, {"First_Name", "Margaret"}});
        addRecord("grades.db", {{"Grade_Name", "Grade 2"}});
        addRecord("grades.db", {{"Grade_Name", "Grade 3"}});
        shared = test::makeSharedTables();
        test::openSharedTables(*shared);
        speakingCharacter = std::make_unique<assistant::SpeakingCharacter>(std::make_unique<RecordingAgent>());
    }

    void addRecord(const QString &file, const QList<std::pair<QString, QString>> &values)
    {
        data::Table t;
        t.setTableName(dir.file(file));
        t.open();
        t.append();
        for (const auto &[field, value] : values)
            t.setString(field, value);
        t.post();
    }

    // The records as stored in the file, read by a cursor of its own.
    QList<QStringList> stored(const QString &file, const QStringList &fields)
    {
        data::Table t;
        t.setTableName(dir.file(file));
        t.open();
        return t.readAll(fields);
    }

    // Logs in through the login window as a user does; true when it lets
    // the user in. The window's messages are left in `messages`.
    bool logIn(shell::LoginType type, const QString &name, const QString &password)
    {
        if (!login)
            login = std::make_unique<shell::LoginDialog>(shared->accounts, shared->student, *speakingCharacter);
        login->open();
        QApplication::setActiveWindow(login.get());
        const auto types = login->findChildren<QRadioButton *>();
        QTest::mouseClick(types[int(type)], Qt::LeftButton);
        auto *list = login->findChild<ui::DbLookupCombo *>(type == shell::LoginType::Student ? "studentList"
                                                                                              : "teacherList");
        list->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto *passwordBox = login->findChild<QLineEdit *>("passwordBox");
        passwordBox->clear();
        QTest::keyClicks(passwordBox, password);
        login->findChild<QPushButton *>("okButton")->click();
        const bool in = !login->isVisible() && login->result() == QDialog::Accepted;
        if (login->isVisible())
            login->reject();
        return in;
    }

    // Every file below the directory (hidden ones too) whose bytes hold the
    // text, in any letter case.
    static QStringList filesContaining(const QString &root, const QByteArray &text)
    {
        QStringList hits;
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().toLower().contains(text.toLower()))
                hits << f.fileName();
        }
        return hits;
    }

    TempDir dir;
    ScriptedMessages messages;
    std::unique_ptr<data::SharedTables> shared;
    std::unique_ptr<assistant::SpeakingCharacter> speakingCharacter;
    std::unique_ptr<shell::LoginDialog> login;
};

} // namespace vordana::test
