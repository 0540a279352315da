#include "aliases.h"

#include "ui/error.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace vordana::data {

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
    aliases_.clear();
    QSettings file(fileName(), QSettings::IniFormat);
    for (const QString &group : file.childGroups()) {
        file.beginGroup(group);
        Alias alias;
        alias.driver = file.value(QStringLiteral("DRIVER")).toString();
        for (const QString &key : file.childKeys())
            if (key != QLatin1String("DRIVER"))
                alias.params << key + QLatin1Char('=') + file.value(key).toString();
        aliases_.insert(group, alias);
        file.endGroup();
    }
}

bool Aliases::exists(const QString &name) const
{
    return aliases_.contains(name);
}

void Aliases::add(const QString &name, const QString &path, const QString &driver)
{
    aliases_[name] = Alias{driver, {QStringLiteral("PATH=") + path}};
}

void Aliases::setParams(const QString &name, const QStringList &lines)
{
    if (!aliases_.contains(name))
        throw Error(QStringLiteral("The database alias %1 does not exist.").arg(name));
    for (const QString &line : lines)
        if (!line.contains(QLatin1Char('=')))
            throw Error(QStringLiteral("The alias setting \"%1\" has no '='.").arg(line));
    aliases_[name].params = lines;
}

QStringList Aliases::params(const QString &name) const
{
    return aliases_.value(name).params;
}

QString Aliases::path(const QString &name) const
{
    for (const QString &line : aliases_.value(name).params)
        if (line.startsWith(QLatin1String("PATH="), Qt::CaseInsensitive))
            return line.mid(5);
    return {};
}

void Aliases::save()
{
    QDir().mkpath(QFileInfo(fileName()).path());
    QSettings file(fileName(), QSettings::IniFormat);
    file.clear();
    for (auto it = aliases_.cbegin(); it != aliases_.cend(); ++it) {
        file.beginGroup(it.key());
        file.setValue(QStringLiteral("DRIVER"), it->driver);
        for (const QString &line : it->params) {
            int eq = line.indexOf(QLatin1Char('='));
            file.setValue(line.left(eq).trimmed().toUpper(), line.mid(eq + 1));
        }
        file.endGroup();
    }
    file.sync();
    if (file.status() != QSettings::NoError)
        throw Error(QStringLiteral("The database aliases cannot be saved to %1.").arg(fileName()));
}

} // namespace vordana::data
