/*
 * Looks up a table definition's fields and indexes by exact, case-sensitive name. It also converts
 * field types to and from the lowercase names a table file's field list stores, using one shared
 * table of pairs for both directions.
 */
#include "tabledef.h"

namespace vordana::data {

// Returns a pointer into fields, valid only while that list is unchanged; nullptr when no field
// has the name.
const FieldDef *TableDef::field(const QString &name) const
{
    for (const FieldDef &f : fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

const IndexDef *TableDef::index(const QString &name) const
{
    for (const IndexDef &i : indexes)
        if (i.name == name)
            return &i;
    return nullptr;
}

namespace {
struct TypeName {
    FieldType type;
    const char *name;
};
constexpr TypeName typeNames[] = {
    {FieldType::String, "string"}, {FieldType::Memo, "memo"},       {FieldType::AutoInc, "autoinc"},
    {FieldType::Float, "float"},   {FieldType::Integer, "integer"}, {FieldType::Date, "date"},
};
} // namespace

QString fieldTypeName(FieldType type)
{
    for (const TypeName &t : typeNames)
        if (t.type == type)
            return QString::fromLatin1(t.name);
    return {};
}

// On an unknown name, *type is left as it was.
bool fieldTypeFromName(const QString &name, FieldType *type)
{
    for (const TypeName &t : typeNames)
        if (name == QLatin1String(t.name)) {
            *type = t.type;
            return true;
        }
    return false;
}

} // namespace vordana::data
