#pragma once

#include "internetupdate.h"

#include "base/permission.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace vordana::update {

// What a user who may not update the program is told.
QString updateRefusal();

// "Vordana Internet Update Service": shows the installed and the announced
// version, the version file's heading and notes, and the download progress;
// the work is InternetUpdate's. The main window sets the current version
// before each opening. The window keeps its state between openings.
class InternetUpdateWindow : public QDialog {
    Q_OBJECT
public:
    InternetUpdateWindow(VendorHost &host, std::function<VendorSettings()> vendor, const QString &programDir,
                       InternetUpdate::Launcher launcher = InternetUpdate::startProgram, QWidget *parent = nullptr);

    void setCurrentVersion(const QString &version);
    // Who may check for and install an update; asked at each button.
    void setPermission(Permission permission) { permission_ = std::move(permission); }
    InternetUpdate &service() { return service_; }

    void checkForUpdate();
    void installUpdate();

signals:
    // The update program was started: the program is to end.
    void endApplication();

private:
    void showState();

    InternetUpdate service_;
    Permission permission_;
    QLabel *currentVersionLabel_;
    QLabel *onlineVersionLabel_;
    QPlainTextEdit *notesBox_;
    QProgressBar *downloadProgress_;
    QPushButton *checkButton_;
    QPushButton *installButton_;
    QPushButton *closeButton_;
};

} // namespace vordana::update
