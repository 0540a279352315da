#pragma once

#include "netlessoncatalogue.h"

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace vordana::data {
class NetLessons;
}
namespace vordana::ui {
class DbGrid;
class DbNavigator;
}

namespace vordana::update {

// "Internet Lesson Update": the vendor's lesson catalogue in a grid with a
// navigator and the current entry's details, and Install Selected Title,
// which fetches that entry's lesson package and closes the window when it
// has arrived. The flow is NetLessonCatalogue's.
class NetLessonsWindow : public QDialog {
    Q_OBJECT
public:
    NetLessonsWindow(data::NetLessons &netLessons, VendorHost &host, std::function<VendorSettings()> vendor,
                       QWidget *parent = nullptr);

    // The folders of the installation, set before each opening.
    void setDirectories(const exchange::ExchangeDirectories &dirs) { dirs_ = dirs; }
    NetLessonCatalogue &catalogue() { return catalogue_; }
    bool lessonFetched() const { return catalogue_.lessonFetched; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    NetLessonCatalogue catalogue_;
    exchange::ExchangeDirectories dirs_;
    ui::DbNavigator *navigator_;
    ui::DbGrid *grid_;
    QPushButton *installButton_;
    QProgressBar *downloadProgress_;
};

} // namespace vordana::update
