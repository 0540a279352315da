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

QGroupBox *half(QWidget *parent, const QString &title, ui::DbNavigator *nav, ui::DbGrid *grid)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(nav);
    layout->addWidget(grid, 1);
    return box;
}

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
    correctNavigator_ = navigator(this, "CorrectNavigator", phrases_.praiseSource());
    correctGrid_ = phraseGrid(this, "CorrectGrid", phrases_.praiseSource());
    notCorrectNavigator_ = navigator(this, "NotCorrectNavigator", phrases_.reproofSource());
    notCorrectGrid_ = phraseGrid(this, "NotCorrectGrid", phrases_.reproofSource());
    close_ = button(this, "CloseBtn", QStringLiteral("&Close"));
    auto *halves = new QHBoxLayout;
    halves->addWidget(half(this, QStringLiteral("Correct Answer Praise"), correctNavigator_, correctGrid_));
    halves->addWidget(half(this, QStringLiteral("Not Correct Answer Praise"), notCorrectNavigator_, notCorrectGrid_));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(halves, 1);
    layout->addLayout(buttonRow({close_}));
    tabOrder({correctNavigator_, correctGrid_, notCorrectNavigator_, notCorrectGrid_, close_});
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    resize(fontMetrics().averageCharWidth() * 130, fontMetrics().lineSpacing() * 24);
    for (data::Table *phrases : {phrases_.praise(), phrases_.reproof()})
        fieldrules::refuseFaultyPosts(*phrases, this, [phrases] { return fieldrules::phraseFault(*phrases); });
}

void PraiseEditor::done(int result)
{
    if (postPendingOrTakeBack(*phrases_.praise(), result) &&
        postPendingOrTakeBack(*phrases_.reproof(), result))
        QDialog::done(result);
}

} // namespace vordana::authoring
