#pragma once

#include "lessonsubmission.h"
#include "exchange/internetlessons.h"

namespace vordana::update {

class NetLessonsWindow;
class SubmitLessonsWindow;

// The Internet tab of the import/export window: Get Lessons opens the
// vendor's catalogue and imports the package fetched there; Send Lessons
// submits the package made on the Export tab.
class InternetLessonActions : public exchange::InternetLessons {
public:
    InternetLessonActions(NetLessonsWindow &catalogue, SubmitLessonsWindow &details, VendorHost &host,
                          std::function<VendorSettings()> vendor, LessonSubmission::DrawNumber draw = {});

    void fetchLessons(exchange::ImportExportWindow &window) override;
    void sendLessons(exchange::ImportExportWindow &window) override;
    LessonSubmission &submission() { return submission_; }

private:
    NetLessonsWindow &catalogue_;
    SubmitLessonsWindow &details_;
    VendorHost &host_;
    std::function<VendorSettings()> vendor_;
    LessonSubmission submission_;
    QString root_;
};

} // namespace vordana::update
