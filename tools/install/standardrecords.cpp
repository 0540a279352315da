#include "standardrecords.h"
#include "data/fieldnames.h"
#include "base/version.h"

namespace vordana::install {

QStringList gradeNames()
{
    return {"Kindergarten", "Grade 1", "Grade 2", "Grade 3", "Grade 4",
            "Grade 5",      "Grade 6", "Grade 7", "Grade 8"};
}

// At most five characters each, so that they fit a word's Difficulty field.
QStringList difficultyLevels()
{
    return {"Easy", "Mid", "Hard"};
}

// The session says a phrase in capitals with "!" added, and puts the
// student's first name in place of {FirstName}.
QStringList praisePhrases()
{
    return {"Great job, {FirstName}",
            "That is right",
            "Well done",
            "You spelled it perfectly, {FirstName}",
            "Super spelling",
            "Way to go",
            "You are a spelling star, {FirstName}",
            "Excellent work",
            "Correct, keep it up"};
}

QStringList reproofPhrases()
{
    return {"Not quite, try again",
            "Almost, {FirstName}. Have another go",
            "Oops, that is not it. Try once more",
            "Listen carefully and try again",
            "Good try, {FirstName}. Look at the letters and try again",
            "Take your time and try again"};
}

QList<QPair<QString, QString>> configSettings()
{
    return {{field::Program_Version, programVersion},
            {field::Sound_Directory, "sounds"},
            {field::Vendor_Domain, "vordana.example"},
            {field::Web_Server, "www.vordana.example"},
            {field::Vendor_EMail, "info@vordana.example"},
            {field::Vendor_Web_Address, "http://www.vordana.example/"},
            {field::FTP_User, "vordana"},
            {field::FTP_Password, "lantern"},
            {field::Update_Public_Key, "085a7bd63482bfd63a392102c9ce72052b293c485beba9e615a27e33afc9ea4f"}};
}

} // namespace vordana::install
