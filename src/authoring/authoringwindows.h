#pragma once

// The long-lived authoring windows the main window opens from its
// Administration commands. The lesson editor and the word editor are made
// for each use.
namespace vordana::authoring {

class TForm26_NewLessonWiz;
class TForm28_EditBackGround;
class TForm31_EditCourse;
class TForm34_EditPraise;
class TFrm27NewGraphicWiz;
class TFrm29NewCourseWiz;

struct AuthoringWindows {
    TFrm29NewCourseWiz &newCourse;
    TForm31_EditCourse &editCourse;
    TForm26_NewLessonWiz &newLesson;
    TFrm27NewGraphicWiz &newGraphic;
    TForm28_EditBackGround &editBackground;
    TForm34_EditPraise &editPraise;
};

} // namespace vordana::authoring
