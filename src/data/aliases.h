#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace vordana::data {

// Named database aliases ("lexhall" names the root directory). They are kept
// in the user's configuration, $XDG_CONFIG_HOME/vordana/aliases.ini; changes
// stay in memory until save() writes them, like the table engine's
// configuration file.
class Aliases {
public:
    static Aliases &instance();

    bool exists(const QString &name) const;
    // Adds a standard alias with its path; an existing one is replaced.
    void add(const QString &name, const QString &path, const QString &driver);
    // Replaces the parameters with lines of the form NAME=value.
    void setParams(const QString &name, const QStringList &lines);
    QStringList params(const QString &name) const;
    // The value of PATH=, or an empty text for an unknown alias.
    QString path(const QString &name) const;
    void save();

    // Reads the stored aliases again, dropping unsaved changes.
    void reload();
    static QString fileName();

private:
    Aliases();
    struct Alias {
        QString driver;
        QStringList params;
    };
    QMap<QString, Alias> aliases_;
};

} // namespace vordana::data
