#pragma once

#include <QDialog>

class QPushButton;

namespace vordana::data {
class CurrentLesson;
}
namespace vordana::ui {
class DbEdit;
class DbNavigator;
}

namespace vordana::authoring {

class BackgroundPreview;

// The background editor: the background records with a preview of the
// picture their file name names. Editing the name renames nothing on disk;
// deleting a record deletes no file. Close posts the pending change; after
// a refused post, Escape takes it back.
class BackgroundEditor : public QDialog {
    Q_OBJECT
public:
    explicit BackgroundEditor(data::CurrentLesson &lesson, QWidget *parent = nullptr);
    void done(int result) override;

private:
    void showNamedPicture();

    data::CurrentLesson &lesson_;
    ui::DbNavigator *backgroundNavigator_;
    ui::DbEdit *fileNameBox_;
    ui::DbEdit *descriptionBox_;
    BackgroundPreview *backgroundPreview_;
    QPushButton *closeButton_;
};

} // namespace vordana::authoring
