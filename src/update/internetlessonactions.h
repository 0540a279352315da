#pragma once

#include "lessonsubmission.h"
#include "exchange/internetlessons.h"

namespace vordana::update {

class TForm35_NetLessons;
class TForm36_SubmitNetLessons;

// The Internet tab of the import/export window: Get Lessons opens the
// vendor's catalogue and imports the package fetched there; Send Lessons
// submits the package made on the Export tab.
class InternetLessonActions : public exchange::InternetLessons {
public:
    InternetLessonActions(TForm35_NetLessons &catalogue, TForm36_SubmitNetLessons &details, VendorHost &host,
                          std::function<VendorSettings()> vendor, LessonSubmission::DrawNumber draw = {});

    void BtnGetLessonsClick(exchange::TFrmImpExp &window) override;
    void BitBtn2Click(exchange::TFrmImpExp &window) override;
    LessonSubmission &submission() { return submission_; }

private:
    TForm35_NetLessons &catalogue_;
    TForm36_SubmitNetLessons &details_;
    VendorHost &host_;
    std::function<VendorSettings()> vendor_;
    LessonSubmission submission_;
    QString root_;
};

} // namespace vordana::update
