#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace vordana::data {

// Named database aliases ("lexhall" names the directory of the tables). They
// are kept in the user's configuration, $XDG_CONFIG_HOME/vordana/aliases.ini,
// separately for each installation: every call works on the aliases of the
// installation whose root directory is programValues().rootDirectory, so a
// second installation for the same user never re-points the first one's.
// In the file, each installation is a group holding ROOT= and one subgroup
// per alias:
//   [installation-<hash of the root>]
//   ROOT=/opt/vordana/
//   lexhall\DRIVER=PARADOX
//   lexhall\PATH=/opt/vordana/
// Files written before aliases were kept per installation hold the aliases
// as top-level groups; an installation takes over such an alias when its
// PATH= names that installation's root, which is what the program wrote.
// Changes stay in memory until save() writes them, like the table engine's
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
    // The value of SERVER=: the PostgreSQL server that keeps the alias's
    // tables (a postgresql:// URL or libpq's key=value form), or an empty
    // text when they are files in the alias's directory.
    QString server(const QString &name) const;
    // Sets SERVER= (an empty server removes it), keeping the other lines.
    void setServer(const QString &name, const QString &server);
    // Writes this installation's aliases; other installations' stay as stored.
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
    using AliasSet = QMap<QString, Alias>;
    // This installation's aliases, as stored or taken over from the old form.
    AliasSet current() const;
    AliasSet &own();

    QMap<QString, AliasSet> installations_; // by cleaned root directory
    AliasSet unkeyed_;                      // aliases of the old, per-user form
};

} // namespace vordana::data
