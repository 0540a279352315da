/*
 * Builds a tool dialog with two phrase tables side by side: praise on the left and reproof on the
 * right. Each side is a navigator above an editable one-column grid, and both widgets use the same
 * data source. Both tables get the same fault check before a post. Closing goes through done(),
 * which must settle each table's pending change before the dialog may close.
 */
#include "praiseeditor.h"

#include "fieldrules.h"
#include "windowparts.h"

#include "data/fieldnames.h"
#include "data/phrases.h"
#include "data/table.h"
#include "ui/dbgrid.h"
#include "ui/dbnavigator.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace vordana::authoring {
namespace {

// Wraps a navigator and its grid in a titled box. The grid takes all extra height (stretch 1) and
// reuses the title as its accessible name.
QGroupBox *half(QWidget *parent, const QString &title, ui::DbNavigator *nav, ui::DbGrid *grid)
{
    auto *box = new QGroupBox(title, parent);
    grid->setAccessibleName(title);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(nav);
    layout->addWidget(grid, 1);
    return box;
}

// Shows only the Correct field, under the heading "Phrase" and 40 wide, with the one column
// stretched to the grid's width.
ui::DbGrid *phraseGrid(QWidget *parent, const char *name, data::DataSource *source)
{
    auto *grid = new ui::DbGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setSource(source, {{field::Correct, QStringLiteral("Phrase"), 40}});
    grid->setEditable(true);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

} // namespace

PraiseEditor::PraiseEditor(data::Phrases &phrases, QWidget *parent)
    : QDialog(parent, Qt::Tool), phrases_(phrases)
{
    setObjectName(QStringLiteral("praiseEditor"));
    setWindowTitle(QStringLiteral("Edit Praise"));
    correctNavigator_ = navigator(this, "correctNavigator", phrases_.praiseSource());
    correctPhraseList_ = phraseGrid(this, "correctPhraseList", phrases_.praiseSource());
    notCorrectNavigator_ = navigator(this, "notCorrectNavigator", phrases_.reproofSource());
    notCorrectPhraseList_ = phraseGrid(this, "notCorrectPhraseList", phrases_.reproofSource());
    closeButton_ = button(this, "closeButton", QStringLiteral("&Close"));
    auto *halves = new QHBoxLayout;
    halves->addWidget(half(this, QStringLiteral("Correct Answer Praise"), correctNavigator_, correctPhraseList_));
    halves->addWidget(
        half(this, QStringLiteral("Not Correct Answer Praise"), notCorrectNavigator_, notCorrectPhraseList_));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(halves, 1);
    layout->addLayout(buttonRow({closeButton_}));
    tabOrder({correctNavigator_, correctPhraseList_, notCorrectNavigator_, notCorrectPhraseList_, closeButton_});
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
    // Sized in font units, about 130 average characters by 24 lines, so the window scales with the
    // font.
    resize(fontMetrics().averageCharWidth() * 130, fontMetrics().lineSpacing() * 24);
    // The lambda captures its own table pointer, so each table's posts are checked by phraseFault
    // against that table only.
    for (data::Table *phrases : {phrases_.praise(), phrases_.reproof()})
        fieldrules::refuseFaultyPosts(*phrases, this, [phrases] { return fieldrules::phraseFault(*phrases); });
}

void PraiseEditor::done(int result)
{
    // The && stops at the first table that cannot post, so reproof is left untouched while praise
    // is refused; the dialog closes only when both succeed.
    if (postPendingOrTakeBack(*phrases_.praise(), result) &&
        postPendingOrTakeBack(*phrases_.reproof(), result))
        QDialog::done(result);
}

} // namespace vordana::authoring
