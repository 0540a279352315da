#pragma once

#include "directories.h"

#include "base/permission.h"

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace vordana::exchange {

class InternetLessons;

// The import/export window: the Export tab packs chosen lessons into a
// lesson package, the Import tab reads one in, the Internet tab will fetch
// and send packages. The work is done by LessonExport and LessonImport; this
// window only gathers the choices and shows progress.
class ImportExportWindow : public QDialog {
    Q_OBJECT
public:
    // Without internet, the Internet tab's buttons are shown but cannot be
    // used.
    explicit ImportExportWindow(InternetLessons *internet = nullptr, QWidget *parent = nullptr);

    // Shows the Import tab with the package file chosen, as opening a
    // package with the program does.
    void chooseImportFile(const QString &file);
    // Who may work here: every button asks it before it does anything.
    void setPermission(Permission permission) { permission_ = std::move(permission); }

    void buildLessonTree();
    void selectAll();
    void selectNone();
    void exportLessons();
    void importPackage();
    void fetchLessons();
    void sendLessons();
    void showImportTab();
    // The folder the Export tab puts the package into.
    QString destinationDir() const;

    const ExchangeDirectories &directories() const { return dirs_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void readInstallation();
    void setAllMarks(bool ticked);
    void browseDestination();
    void browseImportFile();
    QWidget *exportPage();
    QWidget *importPage();
    QWidget *internetPage();

    ExchangeDirectories dirs_;
    QString importDialogDir_;
    QTabWidget *pages_;
    QLineEdit *destinationBox_;
    QTreeWidget *lessonTree_;
    QPushButton *exportButton_;
    QProgressBar *exportProgress_;
    QLineEdit *importFileBox_;
    QPushButton *importButton_;
    QProgressBar *importProgress_;
    InternetLessons *internet_;
    Permission permission_;
    QPushButton *getLessonsButton_;
    QPushButton *sendLessonsButton_;
};

} // namespace vordana::exchange
