#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vordana::data {

enum class FieldType { String, Memo, AutoInc, Float, Integer, Date };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // characters for strings; the in-record part for memos
    QString label;
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool primary = false;
    bool unique = false;
    bool nocase = false;
};

// The structure of one table: what a table file is created from.
struct TableDef {
    QString fileName;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;
    bool ownerOnly = false; // holds a secret: the file is made readable by its owner alone

    const FieldDef *field(const QString &name) const;
    const IndexDef *index(const QString &name) const;
};

QString fieldTypeName(FieldType type);
bool fieldTypeFromName(const QString &name, FieldType *type);

} // namespace vordana::data
