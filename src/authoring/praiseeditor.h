#pragma once

#include <QDialog>

class QPushButton;

namespace vordana::data {
class Phrases;
}
namespace vordana::ui {
class DbGrid;
class DbNavigator;
}

namespace vordana::authoring {

// The praise editor: the phrases said after a right answer and after a
// wrong one, each in an editable grid with its navigator. Close posts the
// pending change of both tables; Escape takes back what is refused.
class PraiseEditor : public QDialog {
    Q_OBJECT
public:
    explicit PraiseEditor(data::Phrases &phrases, QWidget *parent = nullptr);
    void done(int result) override;

private:
    data::Phrases &phrases_;
    ui::DbNavigator *correctNavigator_;
    ui::DbGrid *correctPhraseList_;
    ui::DbNavigator *notCorrectNavigator_;
    ui::DbGrid *notCorrectPhraseList_;
    QPushButton *closeButton_;
};

} // namespace vordana::authoring
