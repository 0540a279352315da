/*
 * Reads, edits and writes the per-installation database aliases in an INI file through QSettings.
 * reload() fills installations_, keyed by the cleaned ROOT of each installation group, and
 * unkeyed_, which holds the old top-level groups. current() returns this installation's set, or
 * builds one from the unkeyed aliases whose PATH names the root. own() copies that set into
 * installations_ at the first change, so edits stay in memory until save() writes only this
 * installation's group.
 */
#include "aliases.h"

#include "programvalues.h"
#include "base/error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace vordana::data {
namespace {

const QString installationPrefix = QStringLiteral("installation-");
const QString rootKey = QStringLiteral("ROOT");
const QString driverKey = QStringLiteral("DRIVER");

// Cleaning makes "/opt/vordana/" and "/opt/vordana" the same key, so a root with or without a
// trailing slash finds the same set.
QString installationKey(const QString &root)
{
    return QDir::cleanPath(root);
}

QString thisInstallation()
{
    return installationKey(programValues().rootDirectory);
}

// The value of a parameter (NAME=) among an alias's parameters.
QString param(const QStringList &params, const QString &name)
{
    // The name is matched without regard to case and the first matching line wins; an absent
    // parameter gives an empty text.
    const QString prefix = name + QLatin1Char('=');
    for (const QString &line : params)
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    return {};
}

QString pathParam(const QStringList &params)
{
    return param(params, QStringLiteral("PATH"));
}

// A group name that QSettings keeps as it is, whatever the root holds.
QString groupFor(const QString &key)
{
    // The first 16 hex digits of the SHA-256 of the key, so the group name holds only letters and
    // digits; the real root is kept under ROOT.
    return installationPrefix +
           QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

} // namespace

Aliases &Aliases::instance()
{
    static Aliases aliases;
    return aliases;
}

Aliases::Aliases()
{
    reload();
}

QString Aliases::fileName()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("vordana/aliases.ini"));
}

void Aliases::reload()
{
    installations_.clear();
    unkeyed_.clear();
    QSettings file(fileName(), QSettings::IniFormat);
    const auto readAlias = [&file](const QString &name) {
        file.beginGroup(name);
        Alias alias;
        alias.driver = file.value(driverKey).toString();
        for (const QString &key : file.childKeys())
            if (key != driverKey)
                alias.params << key + QLatin1Char('=') + file.value(key).toString();
        file.endGroup();
        return alias;
    };
    for (const QString &group : file.childGroups()) {
        if (!group.startsWith(installationPrefix)) {
            unkeyed_.insert(group, readAlias(group));
            continue;
        }
        file.beginGroup(group);
        AliasSet set;
        for (const QString &name : file.childGroups())
            set.insert(name, readAlias(name));
        // Installations are keyed by their stored ROOT, not by the group name, so two groups with
        // the same cleaned root leave only the last one read.
        installations_.insert(installationKey(file.value(rootKey).toString()), set);
        file.endGroup();
    }
}

Aliases::AliasSet Aliases::current() const
{
    const QString key = thisInstallation();
    // An installation with a stored group ignores old-form aliases entirely; only when it has none
    // are they taken over, matched by cleaned PATH.
    if (installations_.contains(key))
        return installations_.value(key);
    AliasSet takenOver;
    for (auto it = unkeyed_.cbegin(); it != unkeyed_.cend(); ++it)
        if (installationKey(pathParam(it->params)) == key)
            takenOver.insert(it.key(), *it);
    return takenOver;
}

Aliases::AliasSet &Aliases::own()
{
    const QString key = thisInstallation();
    // The first change copies the current set, taken-over aliases included, so later edits build
    // on what the user saw.
    if (!installations_.contains(key))
        installations_.insert(key, current());
    return installations_[key];
}

bool Aliases::exists(const QString &name) const
{
    return current().contains(name);
}

void Aliases::add(const QString &name, const QString &path, const QString &driver)
{
    own()[name] = Alias{driver, {QStringLiteral("PATH=") + path}};
}

void Aliases::setParams(const QString &name, const QStringList &lines)
{
    AliasSet &aliases = own();
    if (!aliases.contains(name))
        throw Error(QStringLiteral("The database alias %1 does not exist.").arg(name));
    for (const QString &line : lines)
        if (!line.contains(QLatin1Char('=')))
            throw Error(QStringLiteral("The alias setting \"%1\" has no '='.").arg(line));
    aliases[name].params = lines;
}

QStringList Aliases::params(const QString &name) const
{
    return current().value(name).params;
}

QString Aliases::path(const QString &name) const
{
    return pathParam(params(name));
}

QString Aliases::server(const QString &name) const
{
    return param(params(name), QStringLiteral("SERVER"));
}

void Aliases::setServer(const QString &name, const QString &server)
{
    QStringList lines;
    for (const QString &line : params(name))
        if (!line.startsWith(QLatin1String("SERVER="), Qt::CaseInsensitive))
            lines << line;
    if (!server.isEmpty())
        lines << QStringLiteral("SERVER=") + server;
    setParams(name, lines);
}

void Aliases::save()
{
    const QString key = thisInstallation();
    // The set is taken before unkeyed_ is pruned below, so aliases taken over from the old form
    // are still in it.
    const AliasSet aliases = current();
    QDir().mkpath(QFileInfo(fileName()).path());
    // Only its owner reads where the installations and their settings lie;
    // QSettings keeps the mode of the file it rewrites.
    QFile own(fileName());
    // Opening for append creates an empty file when there is none and leaves an existing one
    // untouched, so its mode can be set before QSettings writes.
    if (!own.open(QIODevice::Append) || !own.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        throw Error(QStringLiteral("The database aliases cannot be saved to %1.").arg(fileName()));
    own.close();
    QSettings file(fileName(), QSettings::IniFormat);
    const QString group = groupFor(key);
    file.remove(group);
    // Aliases of the old form that name this installation now live in its
    // own group.
    for (auto it = unkeyed_.begin(); it != unkeyed_.end();) {
        if (installationKey(pathParam(it->params)) == key) {
            file.remove(it.key());
            it = unkeyed_.erase(it);
        } else {
            ++it;
        }
    }
    // The written set is recorded under this installation, so current() still finds it now that
    // the old-form aliases are gone.
    installations_.insert(key, aliases);
    file.beginGroup(group);
    file.setValue(rootKey, programValues().rootDirectory);
    for (auto it = aliases.cbegin(); it != aliases.cend(); ++it) {
        file.beginGroup(it.key());
        file.setValue(driverKey, it->driver);
        for (const QString &line : it->params) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // Keys are trimmed and upper-cased, so "path" and " Path" both become PATH in the
            // file; the text after the first '=' is the value.
            file.setValue(line.left(eq).trimmed().toUpper(), line.mid(eq + 1));
        }
        file.endGroup();
    }
    file.endGroup();
    file.sync();
    // QSettings reports write failures only after sync(), so the status is checked here and not
    // after each setValue.
    if (file.status() != QSettings::NoError)
        throw Error(QStringLiteral("The database aliases cannot be saved to %1.").arg(fileName()));
}

} // namespace vordana::data
