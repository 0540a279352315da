#include "wordeditor.h"

#include "fieldrules.h"
#include "lessonlooks.h"
#include "phonetic.h"
#include "windowparts.h"
#include "wordlist.h"

#include "assistant/speakingcharacter.h"
#include "base/error.h"
#include "data/currentlesson.h"
#include "data/fieldnames.h"
#include "data/table.h"
#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"
#include "ui/dbmemo.h"
#include "ui/dbnavigator.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vordana::authoring {

WordEditor::WordEditor(data::CurrentLesson &lesson, assistant::SpeakingCharacter &agentForm, QWidget *parent)
    : QDialog(parent, Qt::Tool), lesson_(lesson), agentForm_(agentForm)
{
    setObjectName(QStringLiteral("wordEditor"));
    setWindowTitle(QStringLiteral("Edit Lesson Words"));
    data::DataSource *words = lesson_.wordSource();

    auto *menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(QStringLiteral("&File"));
    QAction *phonetic = file->addAction(QStringLiteral("Add Phoenetic - !"));
    phonetic->setObjectName(QStringLiteral("AddPhoenetic1"));
    connect(phonetic, &QAction::triggered, this, &WordEditor::AddPhoenetic1Click);
    QAction *import = file->addAction(QStringLiteral("&Import Words..."));
    import->setObjectName(QStringLiteral("ImportWords"));
    connect(import, &QAction::triggered, this, &WordEditor::importWordsClicked);

    navigator_ = navigator(this, "WordNavigator", words);
    play_ = button(this, "PlayBtn", QStringLiteral("&Play"));
    play_->setToolTip(QStringLiteral("Have Merlin Speak the Words"));
    connect(play_, &QPushButton::clicked, this, &WordEditor::BitBtn1Click);
    word_ = boundEdit(this, "WordEdit", words, field::Word);
    word_->setToolTip(QStringLiteral("Word to be spelled"));
    phonetic_ = boundEdit(this, "PhoneticEdit", words, field::Phoenetic_Word);
    sentence_ = new ui::DbMemo(this);
    sentence_->setObjectName(QStringLiteral("SentenceMemo"));
    sentence_->bind(words, field::Sentence);
    definition_ = new ui::DbMemo(this);
    definition_->setObjectName(QStringLiteral("DefinitionMemo"));
    definition_->bind(words, field::Definition);
    for (ui::DbMemo *m : {sentence_, definition_})
        m->setFixedHeight(fontMetrics().lineSpacing() * 3 + 12);
    caseSensitive_ = new ui::DbCheckBox(QStringLiteral("Case &Sensitive (OPTIONAL)"), this);
    caseSensitive_->setObjectName(QStringLiteral("CaseSensitiveCheck"));
    caseSensitive_->bind(words, field::Case_Sensitive);
    wordList_ = new ui::DbGrid(this);
    wordList_->setObjectName(QStringLiteral("WordList"));
    wordList_->setSource(words, {{field::Word, QStringLiteral("Word"), 30},
                                 {field::Phoenetic_Word, QStringLiteral("Phoenetic_Word"), 30},
                                 {field::Case_Sensitive, QStringLiteral("Case Sensitive"), 16}});
    wordList_->setMinimumHeight(fontMetrics().lineSpacing() * 12);
    close_ = button(this, "CloseBtn", QStringLiteral("&Close"));
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Word"), word_);
    form->addRow(QStringLiteral("P&honetic (OPTIONAL)"), phonetic_);
    form->addRow(QStringLiteral("S&entence (OPTIONAL)"), sentence_);
    form->addRow(QStringLiteral("&Definition (OPTIONAL)"), definition_);
    form->addRow(QString(), caseSensitive_);
    buddyLabels(form);
    auto *bar = new QHBoxLayout;
    bar->addWidget(navigator_);
    bar->addStretch(1);
    bar->addWidget(play_);
    auto *listLabel = new QLabel(QStringLiteral("Word &List"), this);
    listLabel->setBuddy(wordList_);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(bar);
    layout->addLayout(form);
    layout->addWidget(listLabel);
    layout->addWidget(wordList_, 1);
    layout->addLayout(buttonRow({close_}));
    tabOrder({navigator_, play_, word_, phonetic_, sentence_, definition_, caseSensitive_, wordList_, close_});
    // Typing starts in the word, not on a navigator button.
    word_->setFocus();
    lesson_.words()->beforePost(this, [this] { refuseClashingWord(); });
    resize(fontMetrics().averageCharWidth() * 100, sizeHint().height());
    data::Table *wordTable = lesson_.words();
    fieldrules::refuseFaultyPosts(*wordTable, this, [wordTable] { return fieldrules::wordFault(*wordTable); });
}

QString WordEditor::characterName() const
{
    const QString name = lesson_.lessons()->asString(field::AgentCharacter);
    return characterNames().contains(name) ? name : QStringLiteral("Merlin");
}

// A lesson keeps one of two words a student could not tell apart.
void WordEditor::refuseClashingWord()
{
    data::Table *words = lesson_.words();
    const QString other = clashingWord(*words);
    if (!other.isEmpty())
        throw Error(QStringLiteral("Word: the lesson has the word \"%1\" already, and a student could not tell "
                                   "\"%2\" apart from it. Type a different word (a new word can also be taken back "
                                   "with the Delete button).")
                        .arg(other, words->asString(field::Word)));
}

void WordEditor::commitBoxes()
{
    word_->commit();
    phonetic_->commit();
    sentence_->commit();
    definition_->commit();
}

void WordEditor::BitBtn1Click()
{
    if (!agentForm_.Busy()) {
        const QString name = characterName();
        agentForm_.LoadCharacter(name, name.toLower() + QStringLiteral(".acs"));
        // The service has said why the character could not be loaded.
        if (!agentForm_.Busy())
            return;
    }
    // The character goes when this window closes, whatever it still had to say.
    agentForm_.endTourWithWindow(*this);
    const QPoint at = word_->mapTo(this, QPoint(0, 0));
    agentForm_.MoveToControl(*this, at.x(), at.y(), 0);
    agentForm_.ShowCharacter();
    const auto say = [this](const QString &text) {
        agentForm_.SpeakText(text);
        agentForm_.PlayAnimation(QStringLiteral("Blink"));
    };
    if (!word_->text().isEmpty())
        say(word_->text());
    if (!phonetic_->text().isEmpty())
        say(QStringLiteral("The phonetic word is:") + phonetic_->text());
    if (!sentence_->toPlainText().isEmpty())
        say(sentence_->toPlainText());
    if (!definition_->toPlainText().isEmpty())
        say(definition_->toPlainText());
}

void WordEditor::AddPhoenetic1Click()
{
    commitBoxes();
    addPhonetic(*lesson_.words());
}

void WordEditor::importWordsClicked()
{
    const QString path = chooseWordFile(this);
    if (!path.isEmpty())
        importWordsFrom(path);
}

void WordEditor::importWordsFrom(const QString &path)
{
    commitBoxes();
    importWords(this, *lesson_.words(), path);
}

void WordEditor::done(int result)
{
    commitBoxes();
    data::Table *words = lesson_.words();
    if (words->isOpen()) {
        if (!postPendingOrTakeBack(*words, result))
            return;
        words->first();
    }
    QDialog::done(result);
}

} // namespace vordana::authoring
