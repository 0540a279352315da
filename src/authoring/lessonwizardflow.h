#pragma once

#include <QString>

namespace vordana::data {
class CurrentLesson;
}

namespace vordana::authoring {

// The New Lesson Wizard's steps over the current lesson's tables,
// without a window. Each step's Next acts only on its own step (and returns
// false on any other); it checks what the step needs, says what
// is wrong through the message service and stays, or moves on. The lesson
// record is pending from Step One's Next until Finish posts it; the word
// file exists from Step Two's Next on.
//
// Closing without Finish (abandon) leaves nothing behind: the pending lesson
// is cancelled and the word file this wizard made is removed with the words
// typed into it (no lesson refers to them), together with the course folder
// when the wizard made that too and it is empty.
class NewLessonFlow {
public:
    enum class Step { One, Two, Three, Four, Five, Done };

    explicit NewLessonFlow(data::CurrentLesson &lesson);

    // Each opening starts again at Step One.
    void start();
    Step step() const { return step_; }

    // courseShown: the course list shows a course.
    bool stepOneNext(bool courseShown);
    // A title whose word file already exists in the course, or that another
    // lesson of the course uses, is refused: the new lesson's words never
    // mix with another lesson's.
    // language: the espeak-ng tag the lesson is spoken in; English when empty.
    bool stepTwoNext(const QString &title, const QString &author, const QString &character,
                     const QString &language = QString());
    // Words already in the table (imported on this step) count as added;
    // a typed word that clashes with one of them or with an earlier typed
    // word (sameLessonWord) is not added.
    bool stepThreeNext(const QString &wordList);
    // Step Three after an import: the typed list, then each stored word that
    // no line of it names, one per line.
    QString wordListWithStoredWords(const QString &wordList) const;
    // Posts the edits of the word shown before moving on.
    bool stepFourNext();
    bool finish(bool backgroundChosen);
    void abandon();

private:
    bool titleTaken(const QString &fname, const QString &file) const;
    void removeCreatedFiles();

    data::CurrentLesson &lesson_;
    Step step_ = Step::One;
    QString createdFile_;
    QString createdDir_;
    QString wordTableBefore_;
    bool wordTableWasOpen_ = false;
};

} // namespace vordana::authoring
