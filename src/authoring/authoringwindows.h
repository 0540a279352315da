#pragma once

// The long-lived authoring windows the main window opens from its
// Administration commands. The lesson editor and the word editor are made
// for each use.
namespace vordana::authoring {

class NewLessonWizard;
class BackgroundEditor;
class CourseEditor;
class PraiseEditor;
class NewBackgroundWizard;
class NewCourseWizard;

struct AuthoringWindows {
    NewCourseWizard &newCourse;
    CourseEditor &editCourse;
    NewLessonWizard &newLesson;
    NewBackgroundWizard &newGraphic;
    BackgroundEditor &editBackground;
    PraiseEditor &editPraise;
};

} // namespace vordana::authoring
