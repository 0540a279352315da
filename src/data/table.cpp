/*
 * Table is a cursor over one table file or server table. open finds where the table lives, reads
 * its definition, and lists the keys of the records in view (those that match the master link and
 * the filter) in the chosen order; each move loads the current record by its key. Edits and
 * inserts are held in record_ with modified_ flags and written on post, inside a write transaction
 * of transactions_, after checks that the stored record still equals loaded_ and that unique
 * indexes stay unique. Moves first post any pending change and relist the view when another
 * connection wrote. Changes are announced through dataChanged and stateChanged, which DataSource
 * passes on to detail tables.
 */
#include "table.h"

#include "aliases.h"
#include "fieldvalues.h"
#include "filtertext.h"
#include "paths.h"
#include "picturemask.h"
#include "serverstore.h"
#include "tablelocation.h"
#include "base/error.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <bit>
#include <limits>
#include <vector>

namespace vordana::data {

Table::Table(QObject *parent) : QObject(parent) {}

Table::~Table() = default;

void Table::setDatabaseName(const QString &alias)
{
    // Changing the location while open would leave keys_ and the connection pointing at the old
    // store.
    if (isOpen())
        throw Error(QStringLiteral("Cannot change the database of the open table %1.").arg(tableName_));
    databaseName_ = alias;
}

void Table::setTableName(const QString &name)
{
    if (isOpen())
        throw Error(QStringLiteral("Cannot change the file of the open table %1.").arg(tableName_));
    tableName_ = name;
}

QString Table::filePath() const
{
    // Worked out again from the alias and table name at each call, not stored.
    return locateTable(databaseName_, tableName_).path;
}

bool Table::onServer() const
{
    return locateTable(databaseName_, tableName_).onServer();
}

void Table::setIndexName(const QString &name)
{
    // A named index replaces any field list; either setter reorders at once while the table is
    // open.
    indexName_ = name;
    orderFields_.clear();
    reorder();
}

void Table::setIndexFieldNames(const QString &fields)
{
    indexName_.clear();
    orderFields_ = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    reorder();
}

void Table::reorder()
{
    // While the table is closed only the setting is kept, and open resolves it.
    if (!isOpen())
        return;
    // A pending change is posted first. The view is then listed in the new order, and the cursor
    // stays on the same record if it is still in view.
    checkBrowseMode();
    resolveOrder();
    requeryKeeping(pos_ >= 0 ? keys_[pos_] : -1);
    emit dataChanged(QString());
}

// The order: a named index, the fields of an index, or the primary index by
// default; tables without one keep entry order.
void Table::resolveOrder()
{
    QStringList order = orderFields_;
    orderNocase_ = false;
    const IndexDef *ix = nullptr;
    if (!indexName_.isEmpty()) {
        ix = def_.index(indexName_);
        if (!ix)
            throw Error(QStringLiteral("The table %1 has no index named %2.").arg(def_.fileName, indexName_));
    } else if (!order.isEmpty()) {
        // A field list picks the first index whose leading fields are exactly those fields, then
        // sorts by all of that index's fields with its case rule: Surname, with an index on
        // Surname;Forename, orders by both.
        for (const IndexDef &cand : def_.indexes)
            if (cand.fields.mid(0, order.size()) == order) {
                ix = &cand;
                break;
            }
    } else {
        // With no choice made, the index marked primary gives the order; if several are marked,
        // the last one in the list wins.
        for (const IndexDef &cand : def_.indexes)
            if (cand.primary)
                ix = &cand;
    }
    if (ix) {
        order = ix->fields;
        orderNocase_ = ix->nocase;
    }
    // An unknown field in the order throws here, before activeOrder_ changes.
    for (const QString &f : order)
        fieldIndex(f);
    activeOrder_ = order;
}

void Table::setMasterSource(DataSource *master, const QString &field)
{
    // Disconnecting from the old master stops its changes from requerying this table.
    if (master_)
        disconnect(master_, nullptr, this, nullptr);
    master_ = master;
    masterField_ = field;
    if (master_)
        connect(master_, &DataSource::dataChanged, this, &Table::masterChanged);
    // An open detail lists its view again at once for the new link.
    if (isOpen())
        masterChanged(QString());
}

void Table::setFilter(const QString &text)
{
    // The filter is parsed first, so a malformed filter throws before filterText_ changes; while
    // open, unknown fields are refused as well.
    const QList<FilterTerm> terms = parseFilterText(text);
    if (isOpen())
        for (const FilterTerm &t : terms)
            fieldIndex(t.field);
    filterText_ = text;
    // While filtering is off, a new filter is only stored; it takes effect when setFiltered(true)
    // runs.
    if (isOpen() && filtered_)
        masterChanged(QString());
}

void Table::setFiltered(bool on)
{
    filtered_ = on;
    if (isOpen())
        masterChanged(QString());
}

// Unique indexes treat an empty value like any other value, as the table
// format says empty and missing are the same.
void Table::checkUnique(qint64 ownKey)
{
    for (const IndexDef &ix : def_.indexes) {
        if (!ix.unique)
            continue;
        // ownKey is bound ahead of the index fields so the record being edited is not counted
        // against itself; an insert passes -1.
        QVariantList binds{ownKey};
        for (const QString &f : ix.fields)
            binds << record_[fieldIndex(f)];
        Statement st(db_, sql_.sameKey(ix));
        st.bindAll(binds);
        if (st.step())
            throw Error(QStringLiteral("Key violation in %1: a record with the same %2 already exists.")
                            .arg(def_.fileName, ix.fields.join(QStringLiteral(", "))));
    }
}

void Table::setPictureMask(const QString &field, const QString &mask)
{
    // Masks are checked on post, and open refuses a mask on a field the table lacks.
    masks_.insert(field, mask);
}

void Table::requireOpen(const char *what) const
{
    if (!isOpen())
        throw Error(QStringLiteral("Cannot %1: the table %2 is not open.")
                        .arg(QString::fromLatin1(what), tableName_));
}

int Table::fieldIndex(const QString &field) const
{
    // Exact, case-sensitive match; the field's place in def_.fields is also its place in record_.
    for (int i = 0; i < def_.fields.size(); ++i)
        if (def_.fields[i].name == field)
            return i;
    throw Error(QStringLiteral("The table %1 has no field named %2.").arg(def_.fileName, field));
}

void Table::open()
{
    // Opening a table that is already open does nothing.
    if (isOpen())
        return;
    const TableLocation at = locateTable(databaseName_, tableName_);
    QString storeKey;
    // On the server the definition comes from the catalog, and a table of the program's own gains
    // the fields its layout added later. Any failure closes the connection, so the table stays
    // closed.
    if (at.onServer()) {
        db_.openServer(at.server, at.key);
        QString relation;
        try {
            def_ = server::openTable(db_, at.key, &relation);
            if (layout_ && trust_ == Trust::Own)
                server::addLaterFields(db_, at.key, relation, def_, *layout_);
        } catch (...) {
            db_.close();
            throw;
        }
        sql_ = TableSql(def_, Dialect::Server, relation);
        // storeKey names the store across cursors: server plus key for a server table, and the
        // canonical file path for a file, so every path to one file gives the same key.
        storeKey = at.server + QLatin1Char('\n') + at.key;
    } else {
        def_ = openTableFile(db_, at.path, trust_, layout_);
        sql_ = TableSql(def_, Dialect::File, QStringLiteral("data"));
        storeKey = QFileInfo(at.path).canonicalFilePath();
    }
    try {
        // The order, the master link, the filter and the masks may have been set while closed, so
        // all of them are checked here against the real fields.
        resolveOrder();
        for (const QString &f : activeOrder_)
            fieldIndex(f);
        if (master_)
            fieldIndex(masterField_);
        for (const FilterTerm &t : parseFilterText(filterText_))
            fieldIndex(t.field);
        for (auto it = masks_.cbegin(); it != masks_.cend(); ++it)
            fieldIndex(it.key());
        // The keys and the first record come from one state of the file.
        db_.beginRead();
        query();
        // The cursor starts on the first record, or at -1 when the view is empty.
        pos_ = keys_.isEmpty() ? -1 : 0;
        loadCurrent();
        db_.endRead();
    } catch (...) {
        db_.close();
        throw;
    }
    // transactions_ is opened only after everything above has succeeded.
    transactions_.open(storeKey, def_.fileName);
    bof_ = true;
    eof_ = keys_.isEmpty();
    setState(State::Browse);
    emit dataChanged(QString());
}

void Table::close()
{
    if (!isOpen())
        return;
    // transactions_ is closed before the connection, the reverse of the order in open.
    transactions_.close();
    db_.close();
    keys_.clear();
    record_.clear();
    loaded_.clear();
    modified_.clear();
    pos_ = -1;
    bof_ = eof_ = true;
    setState(State::Inactive);
}

void Table::createTable(const TableDef &def)
{
    if (isOpen())
        throw Error(QStringLiteral("Close the table %1 before creating it anew.").arg(tableName_));
    const TableLocation at = locateTable(databaseName_, tableName_);
    if (!at.onServer()) {
        createTableFile(at.path, def);
        return;
    }
    Connection db;
    db.openServer(at.server, at.key);
    server::createTable(db, at.key, at.spelling, def);
}

void Table::setState(State s)
{
    if (state_ == s)
        return;
    state_ = s;
    emit stateChanged();
}

// The records the view shows: a detail's link to its master's record and
// the filter's terms.
Conditions Table::viewConditions() const
{
    Conditions conditions;
    if (master_) {
        const Table *m = linkedMaster();
        if (!m) {
            // A detail whose master has no posted record shows no records, not every record.
            conditions.matchNothing();
            return conditions;
        }
        // The master's value is converted to the way this table stores the link field before it is
        // compared.
        conditions.equals(masterField_, stored(fieldIndex(masterField_), m->value(masterField_)));
    }
    if (filtered_) {
        for (const FilterTerm &t : parseFilterText(filterText_)) {
            const int i = fieldIndex(t.field);
            // For a numeric field the filter text must read as a number: 12 matches 12, while 12a
            // empties the view. An empty value goes to the stored-value case below.
            if (isNumeric(def_.fields[i].type) && !t.value.isEmpty()) {
                bool ok = false;
                const double d = t.value.toDouble(&ok);
                if (!ok) {
                    conditions.matchNothing();
                    return conditions;
                }
                conditions.equals(t.field, d);
            } else {
                conditions.equals(t.field, stored(i, t.value));
            }
        }
    }
    return conditions;
}

// The master while it has a posted record that details link to.
const Table *Table::linkedMaster() const
{
    const Table *m = master_ ? master_->dataSet() : nullptr;
    // A master that is inserting, or that has no current record (recNo 0), has nothing to link to
    // yet.
    if (!m || !m->isOpen() || m->recNo() == 0 || m->state() == State::Insert)
        return nullptr;
    return m;
}

// The view's order; records with equal keys follow in entry order, or
// without the tie break in identity order (the same where entry order
// agrees with identity order, and what an index gives without a sort).
QString Table::order(bool tieBreak) const
{
    return orderClause(activeOrder_, orderNocase_, tieBreak, sql_.dialect());
}

// Lists the view's keys in order. The keys are listed in entry order
// first: where that is also identity order (no record was put between
// others), identity breaks ties as entry order would, so an indexed order
// needs no sort of the whole view. Both reads see one state of the file.
void Table::query()
{
    const Conditions conditions = viewConditions();
    const QString where = conditions.text();
    const QVariantList binds = conditions.binds();
    db_.beginRead();
    try {
        // Taken inside the read, so the mark and the listing describe the same state of the store.
        db_.markSeen();
        keys_.clear();
        bool keyOrder = true;
        {
            Statement st(db_, sql_.keysInEntryOrder(where));
            st.bindAll(binds);
            while (st.step()) {
                const qint64 key = st.columnInt64(0);
                // Keys that rise throughout mean entry order equals identity order: 3, 5, 9 keep
                // keyOrder true, while 3, 9, 5 set it false and turn on the tie break.
                keyOrder = keyOrder && (keys_.isEmpty() || key > keys_.last());
                keys_.append(key);
            }
        }
        tieBreak_ = !keyOrder;
        // With an order, the keys are listed again sorted; without one, the entry-order list
        // stands.
        if (!activeOrder_.isEmpty()) {
            Statement st(db_, sql_.keysInOrder(where, order(tieBreak_)));
            st.bindAll(binds);
            keys_.clear();
            while (st.step())
                keys_.append(st.columnInt64(0));
        }
        db_.endRead();
    } catch (...) {
        // A failed read is abandoned so the connection is not left inside it.
        db_.abandonRead();
        throw;
    }
}

void Table::requeryKeeping(qint64 key)
{
    const int old = pos_;
    query();
    // The record keeps its place if it is still in view. Otherwise the cursor keeps its old
    // position, clamped to the view: position 7 in a view now holding 5 records becomes 4.
    pos_ = int(keys_.indexOf(key));
    if (pos_ < 0)
        pos_ = keys_.isEmpty() ? -1 : qBound(0, old, int(keys_.size()) - 1);
    if (keys_.isEmpty())
        bof_ = eof_ = true;
    loadCurrent();
}

void Table::seeOthersWrites()
{
    // The view is listed again only when another connection wrote since the last listing.
    if (db_.othersWrote())
        requeryKeeping(pos_ >= 0 ? keys_[pos_] : -1);
}

void Table::loadCurrent()
{
    if (pos_ >= 0 && pos_ < keys_.size()) {
        Statement st(db_, sql_.recordByKey());
        st.bind(1, keys_[pos_]);
        if (st.step()) {
            takeRecord(st, 0);
            return;
        }
    }
    // With no current record, record_ holds empty values of the right width, so field reads on an
    // empty view give empty values instead of failing.
    record_ = QVector<QVariant>(def_.fields.size());
    modified_ = QVector<bool>(def_.fields.size(), false);
    loaded_ = record_;
}

// The current record from a row whose fields start at firstColumn.
void Table::takeRecord(const Statement &st, int firstColumn)
{
    record_ = QVector<QVariant>(def_.fields.size());
    modified_ = QVector<bool>(def_.fields.size(), false);
    for (int i = 0; i < record_.size(); ++i)
        record_[i] = st.column(firstColumn + i);
    // loaded_ keeps the record as it was read, for checkUnchanged to compare against when writing.
    loaded_ = record_;
}

// Refuses to write over or delete a record that another cursor changed or
// deleted since this one read it; runs inside the write transaction.
void Table::checkUnchanged(qint64 key, const QString &outcome)
{
    Statement st(db_, sql_.lockedRecordByKey());
    st.bind(1, key);
    if (!st.step())
        throw Error(QStringLiteral("This record of %1 was deleted by someone else in the meantime. %2")
                        .arg(def_.fileName, outcome));
    // Every field is compared with what was read, so a change by someone else even to a field this
    // cursor did not edit refuses the write.
    for (int i = 0; i < loaded_.size(); ++i)
        if (st.column(i) != loaded_[i])
            throw Error(QStringLiteral("This record of %1 was changed by someone else in the meantime. %2")
                            .arg(def_.fileName, outcome));
}

void Table::checkBrowseMode()
{
    // Every move, reorder and search first posts a pending edit or insert; if that post throws,
    // the move does not happen.
    if (state_ == State::Edit || state_ == State::Insert)
        post();
}

void Table::moveTo(int pos)
{
    pos_ = pos;
    loadCurrent();
    emit dataChanged(QString());
}

void Table::first()
{
    requireOpen("move to the first record");
    checkBrowseMode();
    seeOthersWrites();
    // bof_ is always set; eof_ only when the view is empty.
    bof_ = true;
    eof_ = keys_.isEmpty();
    moveTo(keys_.isEmpty() ? -1 : 0);
}

void Table::last()
{
    requireOpen("move to the last record");
    checkBrowseMode();
    seeOthersWrites();
    eof_ = true;
    bof_ = keys_.isEmpty();
    moveTo(int(keys_.size()) - 1);
}

void Table::next()
{
    requireOpen("move to the next record");
    checkBrowseMode();
    seeOthersWrites();
    // Stepping past the last record leaves the cursor where it is and only sets eof_.
    if (pos_ + 1 < keys_.size()) {
        bof_ = eof_ = false;
        moveTo(pos_ + 1);
    } else {
        eof_ = true;
    }
}

void Table::prior()
{
    requireOpen("move to the prior record");
    checkBrowseMode();
    seeOthersWrites();
    if (pos_ > 0) {
        bof_ = eof_ = false;
        moveTo(pos_ - 1);
    } else {
        bof_ = true;
    }
}

int Table::recordCount() const
{
    return int(keys_.size());
}

int Table::recNo() const
{
    // During an insert, the record number is the place the new record will take.
    if (state_ == State::Insert)
        return insertPos_ + 1;
    return pos_ + 1;
}

void Table::setRecNo(int recNo)
{
    requireOpen("move to a record");
    checkBrowseMode();
    seeOthersWrites();
    if (keys_.isEmpty())
        return;
    bof_ = eof_ = false;
    // Out-of-range numbers are clamped: 0 goes to the first record, and 99 in a view of 10 goes to
    // the last.
    moveTo(qBound(1, recNo, int(keys_.size())) - 1);
}

void Table::refresh()
{
    requireOpen("refresh");
    checkBrowseMode();
    requeryKeeping(pos_ >= 0 ? keys_[pos_] : -1);
    emit dataChanged(QString());
}

void Table::masterChanged(const QString &field)
{
    // A table with a master requeries only when the link field changed or the whole record did (an
    // empty field name). A table without a master requeries on any call, which setFilter and
    // setFiltered rely on.
    if (!isOpen() || (!field.isEmpty() && field != masterField_ && master_))
        return;
    checkBrowseMode();
    query();
    bof_ = true;
    eof_ = keys_.isEmpty();
    // A new master record always puts the detail on its first record.
    moveTo(keys_.isEmpty() ? -1 : 0);
}

bool Table::locate(const QStringList &fields, const QVariantList &values)
{
    requireOpen("search");
    if (fields.size() != values.size())
        throw Error(QStringLiteral("A search in %1 needs one value for each field.").arg(def_.fileName));
    checkBrowseMode();
    seeOthersWrites();
    // The search stays within the view's conditions, so locate never lands on a record the view
    // hides.
    Conditions conditions = viewConditions();
    for (int i = 0; i < fields.size(); ++i)
        conditions.equals(fields[i], stored(fieldIndex(fields[i]), values[i]));
    // The record comes with its key, so it is not read a second time.
    Statement st(db_, sql_.firstRecord(conditions.text(), order()));
    st.bindAll(conditions.binds());
    if (!st.step())
        return false;
    // A match whose key is missing from keys_ means the store changed since the listing, and it is
    // reported as not found.
    const int pos = int(keys_.indexOf(st.columnInt64(0)));
    if (pos < 0)
        return false;
    bof_ = eof_ = false;
    pos_ = pos;
    // Column 0 is the key, so the fields start at column 1.
    takeRecord(st, 1);
    st.reset(); // no read left open while others react to the move
    emit dataChanged(QString());
    return true;
}

// The fields' texts from the statement's columns, starting at firstColumn.
QStringList Table::rowText(const Statement &st, int firstColumn, const QList<int> &indexes) const
{
    QStringList row;
    row.reserve(indexes.size());
    // indexes[i] is the field's place in the table, while column firstColumn + i is its place in
    // the selected list.
    for (int i = 0; i < indexes.size(); ++i)
        row << columnText(def_.fields[indexes[i]].type, st.value(firstColumn + i));
    return row;
}

// The fields' quoted column names joined for a SELECT, and their places.
QString Table::selectList(const QStringList &fields, QList<int> *indexes) const
{
    // Unknown fields throw before any SQL is built.
    for (const QString &f : fields)
        *indexes << fieldIndex(f);
    return columnList(fields);
}

QList<QStringList> Table::readAll(const QStringList &fields)
{
    requireOpen("read");
    QList<int> indexes;
    const QString columns = selectList(fields, &indexes);
    const auto rowAt = [&](const Statement &st, int firstColumn) { return rowText(st, firstColumn, indexes); };
    const Conditions conditions = viewConditions();
    const QString where = conditions.text();
    const QVariantList binds = conditions.binds();
    // While nobody else wrote since the keys were listed, the view holds
    // the same records in the same order: they are read in the listing's
    // order when it needed no tie break (an index gives it), otherwise in
    // file order and put at their keys' places; either spares a sort.
    if (!keys_.isEmpty()) {
        QHash<qint64, int> place;
        // With a tie break, rows arrive in file order and each goes to its key's place; without
        // one, they arrive in view order and fill the places one after another.
        if (tieBreak_) {
            place.reserve(keys_.size());
            for (int i = 0; i < keys_.size(); ++i)
                place.insert(keys_[i], i);
        }
        QList<QStringList> rows(keys_.size());
        int found = 0;
        bool known = true;
        {
            Statement st(db_, sql_.keysAndColumns(columns, where, tieBreak_ ? QString() : order(false)));
            st.bindAll(binds);
            while (known && st.step()) {
                const qint64 key = st.columnInt64(0);
                int at = found;
                if (tieBreak_)
                    at = place.value(key, -1);
                // A key that is not where the listing has it (a record added, removed or moved
                // since) ends the quick path, and the rows are read again with a full sort.
                known = at >= 0 && at < keys_.size() && keys_[at] == key;
                if (known) {
                    rows[at] = rowAt(st, 1);
                    ++found;
                }
            }
        }
        // The quick result is used only when every listed key was filled and no one else wrote in
        // the meantime.
        if (known && found == keys_.size() && !db_.othersWrote())
            return rows;
    }
    Statement st(db_, sql_.columns(columns, where, order()));
    st.bindAll(binds);
    QList<QStringList> rows;
    while (st.step())
        rows << rowAt(st, 0);
    return rows;
}

void Table::readEveryRecord(const QStringList &fields, const std::function<void(const QStringList &texts)> &each)
{
    requireOpen("read");
    QList<int> indexes;
    Statement st(db_, sql_.everyRecord(selectList(fields, &indexes)));
    QStringList texts(indexes.size());
    // A number equal to the one before it in its field keeps its text:
    // records that belong together often follow one another.
    struct Number {
        int type = SQLITE_NULL;
        qint64 bits = 0;
    };
    // For each field, the type and raw bits of the previous row's number. bit_cast compares
    // doubles exactly, so -0.0 and 0.0, or two nearby values, never share a text.
    std::vector<Number> before(indexes.size());
    while (st.step()) {
        for (int i = 0; i < indexes.size(); ++i) {
            const ColumnValue value = st.value(i);
            Number number{value.type()};
            if (number.type == SQLITE_INTEGER)
                number.bits = value.toInt64();
            else if (number.type == SQLITE_FLOAT)
                number.bits = std::bit_cast<qint64>(value.toDouble());
            // Only numbers reuse their text; text and NULL values are converted on every row.
            const bool kept = (number.type == SQLITE_INTEGER || number.type == SQLITE_FLOAT) &&
                              number.type == before[i].type && number.bits == before[i].bits;
            if (!kept)
                texts[i] = columnText(def_.fields[indexes.at(i)].type, value);
            before[i] = number;
        }
        // texts is passed by reference and is overwritten on the next row, so each must copy
        // anything it keeps.
        each(texts);
    }
}

void Table::append()
{
    requireOpen("add a record");
    checkBrowseMode();
    // append stores the new record after every record in view; insert stores it before the current
    // one, or first in an empty view.
    startNewRecord(int(keys_.size()));
}

void Table::insert()
{
    requireOpen("insert a record");
    checkBrowseMode();
    startNewRecord(qMax(pos_, 0));
}

// An empty record in insert state, to be stored at position pos; a detail's
// record gets its link to the master's current record.
void Table::startNewRecord(int pos)
{
    insertPos_ = pos;
    record_ = QVector<QVariant>(def_.fields.size());
    modified_ = QVector<bool>(def_.fields.size(), false);
    // A detail's new record gets the master's link value, marked modified so the insert writes it.
    if (const Table *m = linkedMaster()) {
        const int link = fieldIndex(masterField_);
        record_[link] = stored(link, m->value(masterField_));
        modified_[link] = true;
    }
    bof_ = eof_ = false;
    setState(State::Insert);
    emit dataChanged(QString());
}

void Table::edit()
{
    requireOpen("edit");
    // edit during an edit or insert does nothing, so calling it twice keeps the pending changes.
    if (state_ != State::Browse)
        return;
    // The record as read is current unless another connection wrote since.
    seeOthersWrites();
    // On an empty view, edit starts a new record instead.
    if (pos_ < 0) {
        append();
        return;
    }
    setState(State::Edit);
}

void Table::checkMasks() const
{
    for (auto it = masks_.cbegin(); it != masks_.cend(); ++it) {
        const QString value = asString(it.key());
        // An empty field passes whatever its mask is.
        if (value.isEmpty() || fitsPictureMask(value, it.value()))
            continue;
        // Named as users know the field, short enough for one line of a
        // message box, so the pattern is never broken at its hyphens.
        const FieldDef *f = def_.field(it.key());
        const QString caption = f && !f->label.isEmpty() ? f->label : it.key();
        throw Error(QStringLiteral("%1 '%2' does not fit the pattern %3.").arg(caption, value, it.value()));
    }
}

qint64 Table::nextAutoInc(const FieldDef &field)
{
    const qint64 handedOut = db_.handedOut();
    const qint64 highest = db_.scalar(sql_.highestValue(field.name)).toLongLong();
    // The next number is one above the larger of the handed-out counter and the highest stored
    // value: handed out 40 and highest 37 give 41, so the number of a deleted record is not given
    // again.
    const qint64 next = qMax(handedOut, highest) + 1;
    // Numbers stop at the largest 32-bit value.
    if (next > std::numeric_limits<qint32>::max())
        throw Error(QStringLiteral("The table %1 has no more numbers for new records.").arg(def_.fileName));
    db_.setHandedOut(next);
    return next;
}

// The entry position for a record stored before the one at view position
// pos, or after every record when there is none; the records from there on
// move one place up, their identities unchanged.
qint64 Table::positionForInsert(int pos)
{
    if (pos < keys_.size()) {
        Statement at(db_, sql_.positionOfRecord());
        at.bind(1, keys_[pos]);
        if (at.step()) {
            const qint64 before = at.columnInt64(0);
            Statement shift(db_, sql_.makeRoomAt());
            shift.bind(1, before);
            // Example: inserting before the record at entry position 5 moves positions 5 and above
            // up by one, and the new record takes 5.
            shift.run();
            return before;
        }
    }
    // When pos is past the view, or its record is gone, the new record goes after every record.
    return db_.scalar(sql_.positionAfterLast()).toLongLong();
}

void Table::commitInsert()
{
    // The insert position matters only in entry order; in a sorted view the record's values decide
    // its place.
    const bool entryOrder = activeOrder_.isEmpty();
    const bool plainView = entryOrder && !master_ && !filtered_;
    const bool midInsert = entryOrder && insertPos_ < keys_.size();
    qint64 key = -1;
    transactions_.beginWrite();
    try {
        // Auto-increment values are drawn inside the write transaction. setValue refuses these
        // fields, so the numbers always come from here.
        for (int i = 0; i < def_.fields.size(); ++i)
            if (def_.fields[i].type == FieldType::AutoInc)
                record_[i] = nextAutoInc(def_.fields[i]);
        checkUnique(-1);
        QVariantList binds{positionForInsert(midInsert ? insertPos_ : int(keys_.size()))};
        for (int i = 0; i < def_.fields.size(); ++i)
            binds << record_[i];
        Statement st(db_, sql_.insertRecord());
        st.bindAll(binds);
        // The first row holds the new record's identity; run then finishes the statement.
        if (st.step())
            key = st.columnInt64(0);
        st.run();
        transactions_.endWrite();
    } catch (...) {
        transactions_.abandonWrite();
        // A failed insert clears the numbers it drew, so a retried post draws fresh ones.
        for (int i = 0; i < def_.fields.size(); ++i)
            if (def_.fields[i].type == FieldType::AutoInc)
                record_[i] = QVariant();
        throw;
    }
    // In a plain view with the record added at the end, the new key is simply appended; otherwise
    // the view is listed again to find where the record now sits.
    if (plainView && !midInsert) {
        keys_.append(key);
        pos_ = int(keys_.size()) - 1;
        modified_.fill(false);
        loaded_ = record_;
    } else {
        // pos_ is set to the intended place first, so requeryKeeping stays near there if the new
        // record is not in view.
        pos_ = insertPos_;
        requeryKeeping(key);
    }
}

void Table::commitEdit()
{
    QStringList changed;
    QVariantList binds;
    bool reorders = false;
    for (int i = 0; i < def_.fields.size(); ++i) {
        if (!modified_[i])
            continue;
        const QString &name = def_.fields[i].name;
        changed << name;
        binds << record_[i];
        // Changing an ordering field or the link field can move or hide the record, so the view is
        // listed again afterwards; while a filter is on, any change counts.
        if (activeOrder_.contains(name) || (master_ && name == masterField_) || filtered_)
            reorders = true;
    }
    // With nothing modified there is no write and no transaction.
    if (changed.isEmpty())
        return;
    const qint64 key = keys_[pos_];
    // The key is bound last, after the changed values.
    binds << key;
    transactions_.beginWrite();
    try {
        checkUnchanged(key, QStringLiteral("Your changes are not saved: cancel them to see the record as it is "
                                           "now, then make them again."));
        checkUnique(key);
        Statement st(db_, sql_.updateRecord(changed));
        st.bindAll(binds);
        st.runLater();
        transactions_.endWrite();
    } catch (...) {
        transactions_.abandonWrite();
        throw;
    }
    modified_.fill(false);
    loaded_ = record_;
    if (reorders)
        requeryKeeping(key);
}

void Table::post()
{
    requireOpen("post");
    if (state_ == State::Browse)
        return;
    // Steps whose context object is gone are dropped first. A copy of the list is walked, so a
    // step may add steps without disturbing this pass.
    beforePost_.removeIf([](const auto &step) { return step.first.isNull(); });
    for (const auto &step : QList(beforePost_))
        if (step.first)
            step.second();
    // Masks are checked after the before-post steps, which may still fill in fields.
    checkMasks();
    const bool inserted = state_ == State::Insert;
    if (inserted)
        commitInsert();
    else
        commitEdit();
    // Browse state is set only after a successful write; if the write throws, the table stays in
    // edit or insert with the changes kept.
    setState(State::Browse);
    afterPost_.removeIf([](const auto &step) { return step.first.isNull(); });
    for (const auto &step : QList(afterPost_))
        if (step.first)
            step.second(inserted);
}

void Table::afterPost(QObject *context, std::function<void(bool inserted)> step)
{
    afterPost_.append({context, std::move(step)});
}

void Table::beforePost(QObject *context, std::function<void()> step)
{
    beforePost_.append({context, std::move(step)});
}

void Table::cancel()
{
    requireOpen("cancel");
    if (state_ == State::Browse)
        return;
    // A cursor position past the view is pulled back to the last record before the current record
    // is reloaded.
    if (state_ == State::Insert && pos_ >= keys_.size())
        pos_ = int(keys_.size()) - 1;
    setState(State::Browse);
    seeOthersWrites();
    loadCurrent();
    emit dataChanged(QString());
}

void Table::remove()
{
    requireOpen("delete a record");
    // Deleting a record that is still being added just cancels it.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (pos_ < 0)
        throw Error(QStringLiteral("There is no record to delete in %1.").arg(def_.fileName));
    const qint64 key = keys_[pos_];
    transactions_.beginWrite();
    try {
        checkUnchanged(key, QStringLiteral("Nothing was deleted: look at the record as it is now and decide again."));
        Statement st(db_, sql_.deleteRecord());
        st.bind(1, key);
        st.runLater();
        transactions_.endWrite();
    } catch (...) {
        // After a failure the view is listed again around the key, showing the record as it is
        // now, or a neighbour if it is gone.
        transactions_.abandonWrite();
        setState(State::Browse);
        requeryKeeping(key);
        emit dataChanged(QString());
        throw;
    }
    // After a successful delete the key is dropped from the listing without a requery; the same
    // position now holds the next record, or the last one if the deleted record was last.
    keys_.remove(pos_);
    if (pos_ >= keys_.size())
        pos_ = int(keys_.size()) - 1;
    if (keys_.isEmpty())
        bof_ = eof_ = true;
    setState(State::Browse);
    loadCurrent();
    emit dataChanged(QString());
}

QVariant Table::stored(int index, const QVariant &value) const
{
    return storedValue(def_.fields[index], value);
}

QVariant Table::value(const QString &field) const
{
    const int i = fieldIndex(field);
    // record_.value(i) gives an empty QVariant when no record is loaded.
    return fieldValue(def_.fields[i].type, record_.value(i));
}

QString Table::asString(const QString &field) const
{
    const int i = fieldIndex(field);
    return displayText(def_.fields[i].type, record_.value(i));
}

double Table::asFloat(const QString &field) const
{
    return value(field).toDouble();
}

int Table::asInteger(const QString &field) const
{
    const QVariant v = value(field);
    // A double is truncated toward zero: 2.9 gives 2.
    return v.typeId() == QMetaType::Double ? int(v.toDouble()) : v.toInt();
}

QDate Table::asDate(const QString &field) const
{
    return value(field).toDate();
}

bool Table::isNull(const QString &field) const
{
    return record_.value(fieldIndex(field)).isNull();
}

void Table::setValue(const QString &field, const QVariant &value)
{
    requireOpen("set a field");
    if (state_ != State::Edit && state_ != State::Insert)
        throw Error(QStringLiteral("The table %1 is not in edit or insert mode.").arg(def_.fileName));
    const int i = fieldIndex(field);
    // Auto-increment values come only from nextAutoInc, during an insert.
    if (def_.fields[i].type == FieldType::AutoInc)
        throw Error(QStringLiteral("The field %1 is numbered by the table and cannot be changed.").arg(field));
    record_[i] = stored(i, value);
    // The flag makes commitEdit write this field even when the new value equals the old one.
    modified_[i] = true;
    emit dataChanged(field);
}

int Table::beginBatch()
{
    requireOpen("start a batch of changes");
    return transactions_.beginBatch();
}

// Writes taken back: the cursor drops a record still being edited or added
// and shows the file as it now is.
void Table::endBatch(int level, bool keep)
{
    transactions_.endBatch(level, keep, [this] {
        if (state_ == State::Insert && pos_ >= keys_.size())
            pos_ = int(keys_.size()) - 1;
        if (state_ == State::Edit || state_ == State::Insert)
            setState(State::Browse);
        // The key is taken only when pos_ lies inside the listing.
        requeryKeeping(pos_ >= 0 && pos_ < keys_.size() ? keys_[pos_] : -1);
        emit dataChanged(QString());
    });
}

DataSource::DataSource(Table *table, QObject *parent) : QObject(parent), table_(table)
{
    // DataSource repeats its table's dataChanged, and detail tables connect to that signal in
    // setMasterSource.
    connect(table, &Table::dataChanged, this, &DataSource::dataChanged);
}

} // namespace vordana::data
