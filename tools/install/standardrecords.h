#pragma once

#include <QList>
#include <QPair>
#include <QStringList>

// The records every new installation starts with, besides its sample course.
namespace vordana::install {

QStringList gradeNames();       // grades.db
QStringList difficultyLevels(); // diffclty.db
QStringList praisePhrases();    // correct.db
QStringList reproofPhrases();   // notcorrect.db

// The fields of the one config.DB record that the installation fills; the
// first start fills Root_Directory and Results_Path.
QList<QPair<QString, QString>> configSettings();

} // namespace vordana::install
