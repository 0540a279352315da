/*
 * Builds a fresh installation in a fixed order: it creates every installation table, fills the
 * settings and list tables, saves the background pictures with one record each, draws the
 * character and product pictures, writes the answer sounds, copies the help pages, writes the
 * sample course and a first-start marker, and last copies the program files found beside the tool.
 * The helpers open a data::Table by path, append and post records, then close it. A failing step
 * throws vordana::Error; a program file that is not yet built is only reported through progress.
 */
#include "installation.h"

#include "assistant/audiomodule.h"
#include "assistant/espeakapi.h"
#include "backgrounds.h"
#include "characterpictures.h"
#include "data/paths.h"
#include "data/pgapi.h"
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"
#include "files/zipapi.h"
#include "feedbacksounds.h"
#include "helppages.h"
#include "imagefile.h"
#include "net/curlapi.h"
#include "productpictures.h"
#include "samplecourse.h"
#include "standardrecords.h"
#include "base/error.h"
#include "wavewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace vordana::install {
namespace {

// The program and the modules it loads from its own directory.
const QStringList programFiles = {QStringLiteral("vordana"), QLatin1String(assistant::audioModuleFileName),
                                  QLatin1String(assistant::speechModuleFileName),
                                  QLatin1String(files::zipModuleFileName), QLatin1String(net::curlModuleFileName),
                                  QLatin1String(data::pgModuleFileName)};

// QDir::mkpath also succeeds when the directory exists already, so this can be called for any of
// them; the joined path is returned for later file names.
QString makeDirectory(const QString &root, const QString &name)
{
    const QString dir = paths::join(root, name);
    if (!QDir().mkpath(dir))
        throw Error(QStringLiteral("Cannot create the directory %1.").arg(dir));
    return dir;
}

// An empty table, in a file or on the installation's server.
void createTable(const QString &path, const data::TableDef &def)
{
    data::Table table;
    table.setTableName(path);
    table.createTable(def);
}

// The table's file name from its definition, joined to root.
QString tablePath(const QString &root, const data::TableDef &def)
{
    return paths::join(root, def.fileName);
}

// One record per value in the table's only field.
void fillList(const QString &root, const data::TableDef &def, const QStringList &values)
{
    data::Table table;
    table.setTableName(tablePath(root, def));
    // The table has to exist already; layOutInstallation creates all installation tables before
    // any list is filled.
    table.open();
    for (const QString &value : values) {
        table.append();
        table.setString(def.fields.first().name, value);
        table.post();
    }
    table.close();
}

void writeSettings(const QString &root)
{
    data::Table config;
    config.setTableName(tablePath(root, data::tables::config()));
    config.open();
    // The configuration is a single record that takes every field and value from configSettings.
    config.append();
    for (const auto &[field, value] : configSettings())
        config.setString(field, value);
    config.post();
    config.close();
}

// Saves each background picture and records it, and returns a map from file name to the number
// read from that record, which the sample course uses to find its backgrounds.
QHash<QString, int> writeBackgrounds(const QString &root)
{
    // The directory must exist before the first picture is saved into it.
    const QString dir = makeDirectory(root, QStringLiteral("background"));
    data::Table table;
    table.setTableName(tablePath(root, data::tables::backgrounds()));
    table.open();
    QHash<QString, int> numbers;
    for (const BackgroundPicture &picture : backgroundPictures()) {
        saveImage(picture.image, paths::join(dir, picture.fileName));
        table.append();
        table.setString(field::Graphic_Name, picture.name);
        table.setString(field::Graphic_FName, picture.fileName);
        table.post();
        // Read after post, from the record just stored; a second picture with the same file name
        // would replace the first one's number in the map.
        numbers.insert(picture.fileName, table.asInteger(field::BackGround_Number));
    }
    table.close();
    return numbers;
}

void writeTextFile(const QString &path, const QByteArray &text)
{
    // QSaveFile writes to a temporary file and only replaces the target on commit, so a failed
    // write leaves no half-written file.
    QSaveFile file(path);
    // A short write counts as a failure, just as an open or commit failure does.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw Error(QStringLiteral("Cannot write the file %1: %2").arg(path, file.errorString()));
}

void installProgramFile(const QString &root, const QString &programDir, const QString &name,
                        const Progress &progress)
{
    const QString source = paths::join(programDir, name);
    const QString target = paths::join(root, name);
    // A missing source is not an error: the step is reported and skipped, so the rest of the
    // layout still completes.
    if (!QFileInfo(source).isFile()) {
        progress(QStringLiteral("The program file %1 is not built yet, so it was not copied; copy it into %2 once it "
                                "is.")
                     .arg(source, root));
        return;
    }
    // The source exists here, so matching canonical paths mean the tool runs from root itself;
    // removing the target below would then delete the source.
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) {
        progress(QStringLiteral("The program file is already in place: %1").arg(target));
        return;
    }
    // QFile::copy will not overwrite, so an old target is removed first; the result is ignored
    // because there may be none.
    QFile::remove(target);
    // The source's permissions are carried over, so an executable copy stays executable.
    if (!QFile::copy(source, target) || !QFile::setPermissions(target, QFile::permissions(source)))
        throw Error(QStringLiteral("Cannot copy the program file %1 to %2.").arg(source, target));
    progress(QStringLiteral("Copied the program file to %1").arg(target));
}

} // namespace

// Returns true at the first installation table whose file exists in dir, and false when none does.
bool holdsInstallation(const QString &dir)
{
    for (const data::TableDef *def : data::tables::installationTables())
        if (paths::fileExists(tablePath(dir, *def)))
            return true;
    return false;
}

// The order matters: tables must exist before records go into them, and the background numbers
// must exist before the sample course refers to them.
void layOutInstallation(const QString &root, const QString &programDir, const Progress &progress)
{
    progress(QStringLiteral("Tables of the installation"));
    for (const data::TableDef *def : data::tables::installationTables())
        createTable(tablePath(root, *def), *def);
    // Results start as an empty directory.
    makeDirectory(root, QStringLiteral("results"));

    progress(QStringLiteral("Settings, grade levels, difficulty levels, praise and reproof phrases"));
    writeSettings(root);
    fillList(root, data::tables::grades(), gradeNames());
    fillList(root, data::tables::difficulty(), difficultyLevels());
    fillList(root, data::tables::praise(), praisePhrases());
    fillList(root, data::tables::reproof(), reproofPhrases());

    progress(QStringLiteral("Background pictures"));
    // Kept for writeSampleCourse, which looks up each lesson's background by file name.
    const QHash<QString, int> backgroundNumbers = writeBackgrounds(root);

    progress(QStringLiteral("Character pictures, start-up picture and About picture"));
    const QString images = makeDirectory(root, QStringLiteral("images"));
    saveCharacterPictures(images);
    saveImage(splashPicture(), paths::join(images, QStringLiteral("splash.png")));
    saveImage(aboutPicture(), paths::join(images, QStringLiteral("about.png")));

    progress(QStringLiteral("Sounds for right and wrong answers"));
    const QString sounds = makeDirectory(root, QStringLiteral("sounds"));
    writeWave(paths::join(sounds, QStringLiteral("right.wav")), rightChime());
    writeWave(paths::join(sounds, QStringLiteral("wrong.wav")), wrongBuzz());

    // The directory is created before copying, and the count is shown in the progress line.
    const int pages = copyHelpPages(makeDirectory(root, QStringLiteral("documentation")));
    progress(QStringLiteral("Help pages (%1 files)").arg(pages));

    writeSampleCourse(root, backgroundNumbers, progress);

    writeTextFile(paths::join(root, QStringLiteral("firststart.txt")),
                  "This installation has not been started yet. At its first start Vordana asks for the\n"
                  "first administrator's account and then removes this file.\n");
    // Program files come last; a missing one is only reported, so the layout itself can already be
    // complete.
    for (const QString &name : programFiles)
        installProgramFile(root, programDir, name, progress);
}

} // namespace vordana::install
