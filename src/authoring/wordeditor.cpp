/*
 * Builds the dialog for the current lesson's words. A navigator and a Play button sit above bound
 * boxes for one word, with a grid of all words below and a File menu for filling phonetic forms
 * and importing a word file. Every control is bound to one word source, so moving in the navigator
 * or grid changes what the boxes show. Before each post of the word table, refuseClashingWord and
 * the wordFault check may throw to refuse it. Bulk actions and closing call commitBoxes first, so
 * text still being typed reaches the current record.
 */
#include "wordeditor.h"

#include "fieldrules.h"
#include "lessonlooks.h"
#include "phonetic.h"
#include "windowparts.h"
#include "session/lessonlanguage.h"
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

WordEditor::WordEditor(data::CurrentLesson &lesson, assistant::SpeakingCharacter &speakingCharacter, QWidget *parent)
    : QDialog(parent, Qt::Tool), lesson_(lesson), speakingCharacter_(speakingCharacter)
{
    setObjectName(QStringLiteral("wordEditor"));
    setWindowTitle(QStringLiteral("Edit Lesson Words"));
    // One data source is shared by the navigator, boxes and grid, which keeps them all on the same
    // record.
    data::DataSource *words = lesson_.wordSource();

    auto *menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(QStringLiteral("&File"));
    // The action text is kept as written and has no access key.
    QAction *phonetic = file->addAction(QStringLiteral("Add Phoenetic - !"));
    phonetic->setObjectName(QStringLiteral("addPhoneticAction"));
    connect(phonetic, &QAction::triggered, this, &WordEditor::fillPhoneticForms);
    QAction *import = file->addAction(QStringLiteral("&Import Words..."));
    import->setObjectName(QStringLiteral("importWordsAction"));
    connect(import, &QAction::triggered, this, &WordEditor::importChosenWordFile);

    wordNavigator_ = navigator(this, "wordNavigator", words);
    playButton_ = button(this, "playButton", QStringLiteral("&Play"));
    playButton_->setToolTip(QStringLiteral("Have Merlin Speak the Words"));
    connect(playButton_, &QPushButton::clicked, this, &WordEditor::speakWord);
    wordBox_ = boundEdit(this, "wordBox", words, field::Word);
    wordBox_->setToolTip(QStringLiteral("Word to be spelled"));
    phoneticBox_ = boundEdit(this, "phoneticBox", words, field::Phoenetic_Word);
    sentenceBox_ = new ui::DbMemo(this);
    sentenceBox_->setObjectName(QStringLiteral("sentenceBox"));
    sentenceBox_->bind(words, field::Sentence);
    definitionBox_ = new ui::DbMemo(this);
    definitionBox_->setObjectName(QStringLiteral("definitionBox"));
    definitionBox_->bind(words, field::Definition);
    for (ui::DbMemo *m : {sentenceBox_, definitionBox_})
        m->setFixedHeight(fontMetrics().lineSpacing() * 3 + 12);
    caseSensitiveBox_ = new ui::DbCheckBox(QStringLiteral("Case &Sensitive (OPTIONAL)"), this);
    caseSensitiveBox_->setObjectName(QStringLiteral("caseSensitiveBox"));
    caseSensitiveBox_->bind(words, field::Case_Sensitive);
    wordList_ = new ui::DbGrid(this);
    wordList_->setObjectName(QStringLiteral("wordList"));
    // Column widths are 30, 30 and 16, and the headings are given here, not taken from the field
    // names.
    wordList_->setSource(words, {{field::Word, QStringLiteral("Word"), 30},
                                 {field::Phoenetic_Word, QStringLiteral("Phoenetic_Word"), 30},
                                 {field::Case_Sensitive, QStringLiteral("Case Sensitive"), 16}});
    wordList_->setMinimumHeight(fontMetrics().lineSpacing() * 12);
    closeButton_ = button(this, "closeButton", QStringLiteral("&Close"));
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Word"), wordBox_);
    form->addRow(QStringLiteral("P&honetic (OPTIONAL)"), phoneticBox_);
    form->addRow(QStringLiteral("S&entence (OPTIONAL)"), sentenceBox_);
    form->addRow(QStringLiteral("&Definition (OPTIONAL)"), definitionBox_);
    // An empty label puts the check box under the fields; its own text carries its access key.
    form->addRow(QString(), caseSensitiveBox_);
    // Called after every row is added, since it only links the rows that already exist.
    buddyLabels(form);
    auto *bar = new QHBoxLayout;
    bar->addWidget(wordNavigator_);
    bar->addStretch(1);
    bar->addWidget(playButton_);
    auto *listLabel = new QLabel(QStringLiteral("Word &List"), this);
    // The grid is outside the form, so buddyLabels does not reach this label and it is linked by
    // hand.
    listLabel->setBuddy(wordList_);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(bar);
    layout->addLayout(form);
    layout->addWidget(listLabel);
    layout->addWidget(wordList_, 1);
    layout->addLayout(buttonRow({closeButton_}));
    tabOrder({wordNavigator_, playButton_, wordBox_, phoneticBox_, sentenceBox_, definitionBox_, caseSensitiveBox_,
              wordList_, closeButton_});
    // Typing starts in the word, not on a navigator button.
    wordBox_->setFocus();
    // Throwing from this hook is what refuses the post; the Error's text names the word it clashes
    // with.
    lesson_.words()->beforePost(this, [this] { refuseClashingWord(); });
    // The width is about 100 average characters; the height is whatever the layout asks for.
    resize(fontMetrics().averageCharWidth() * 100, sizeHint().height());
    data::Table *wordTable = lesson_.words();
    fieldrules::refuseFaultyPosts(*wordTable, this, [wordTable] { return fieldrules::wordFault(*wordTable); });
}

QString WordEditor::characterName() const
{
    const QString name = lesson_.lessons()->asString(field::AgentCharacter);
    // An AgentCharacter that is not in characterNames(), an empty one included, falls back to the
    // default name.
    return characterNames().contains(name) ? name : QStringLiteral("Merlin");
}

// A lesson keeps one of two words a student could not tell apart.
void WordEditor::refuseClashingWord()
{
    data::Table *words = lesson_.words();
    // An empty result means no other word of the lesson clashes with the record being posted.
    const QString other = clashingWord(*words);
    if (!other.isEmpty())
        throw Error(QStringLiteral("Word: the lesson has the word \"%1\" already, and a student could not tell "
                                   "\"%2\" apart from it. Type a different word (a new word can also be taken back "
                                   "with the Delete button).")
                        .arg(other, words->asString(field::Word)));
}

void WordEditor::commitBoxes()
{
    // Pushes text still being typed into the record. The check box is not committed here.
    wordBox_->commit();
    phoneticBox_->commit();
    sentenceBox_->commit();
    definitionBox_->commit();
}

void WordEditor::speakWord()
{
    // When a character is already busy it is reused without being loaded again.
    if (!speakingCharacter_.Busy()) {
        const QString name = characterName();
        // The character file name is the lower-cased name plus ".acs".
        speakingCharacter_.LoadCharacter(name, name.toLower() + QStringLiteral(".acs"));
        // The service has said why the character could not be loaded.
        if (!speakingCharacter_.Busy())
            return;
    }
    // The character goes when this window closes, whatever it still had to say.
    speakingCharacter_.endTourWithWindow(*this);
    // The word box's top-left corner, in this window's coordinates, is where the character is
    // moved.
    const QPoint at = wordBox_->mapTo(this, QPoint(0, 0));
    speakingCharacter_.MoveToControl(*this, at.x(), at.y(), 0);
    speakingCharacter_.ShowCharacter();
    const auto say = [this](const QString &text) {
        speakingCharacter_.SpeakText(text);
        speakingCharacter_.PlayAnimation(QStringLiteral("Blink"));
    };
    // The texts come from the widgets, not the table, so unposted typing is read as shown. Empty
    // boxes are skipped.
    if (!wordBox_->text().isEmpty())
        say(wordBox_->text());
    if (!phoneticBox_->text().isEmpty())
        say(QStringLiteral("The phonetic word is:") + phoneticBox_->text());
    if (!sentenceBox_->toPlainText().isEmpty())
        say(sentenceBox_->toPlainText());
    if (!definitionBox_->toPlainText().isEmpty())
        say(definitionBox_->toPlainText());
}

void WordEditor::fillPhoneticForms()
{
    // Committed first so addPhonetic sees typed text; addPhonetic leaves the table on the first
    // word, so the current record changes.
    commitBoxes();
    addPhonetic(*lesson_.words());
}

void WordEditor::importChosenWordFile()
{
    const QString path = chooseWordFile(this);
    // An empty path means the file dialog was cancelled; nothing is imported.
    if (!path.isEmpty())
        importWordsFrom(path);
}

void WordEditor::importWordsFrom(const QString &path)
{
    commitBoxes();
    // The lesson's language is passed on so that lines with letters outside it are skipped.
    importWords(this, *lesson_.words(), path, session::languageOfLesson(*lesson_.lessons()));
}

void WordEditor::done(int result)
{
    // Committed before the table is checked, so text in the boxes is part of the change that is
    // posted or taken back.
    commitBoxes();
    data::Table *words = lesson_.words();
    // A closed table has nothing to post, and the dialog closes directly.
    if (words->isOpen()) {
        if (!postPendingOrTakeBack(*words, result))
            return;
        // Only reached after a successful post; it leaves the table on the first word.
        words->first();
    }
    QDialog::done(result);
}

} // namespace vordana::authoring
