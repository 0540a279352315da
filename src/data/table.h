#pragma once

#include "sqlitedb.h"
#include "tabledef.h"
#include "tablefile.h"
#include "tablesql.h"
#include "transactions.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVector>

#include <functional>

namespace vordana::data {

class DataSource;

// A cursor over one table file: the program's table object. Several cursors
// over one file are independent; each sees what the others posted the next
// time it moves. A record is known by an identity that never changes, so a
// cursor writes exactly the record it read; a post or delete of a record
// that someone else changed or deleted since this cursor read it is refused.
// Every post is one durable transaction, unless a Batch (batch.h) groups it
// with others. A new record of a detail table starts with its link field set
// from the master's current record.
class Table : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Table(QObject *parent = nullptr);
    ~Table() override;

    // What to open: a name relative to the alias's directory, or a full path
    // (then the alias is not used). Set while the table is closed.
    void setDatabaseName(const QString &alias);
    QString databaseName() const { return databaseName_; }
    void setTableName(const QString &name);
    QString tableName() const { return tableName_; }
    void setTrust(Trust trust) { trust_ = trust; }
    // The program's definition of the file: an own file written by an older
    // installation gets the fields added since, empty, when it is opened.
    void setLayout(const TableDef &layout) { layout_ = &layout; }
    // The file the table names, looked up whatever its letter case.
    QString filePath() const;

    // Order: an index by name, or the fields of an index; empty = entry order.
    void setIndexName(const QString &name);
    void setIndexFieldNames(const QString &fields);
    // Shows only records whose field equals the master's current value.
    void setMasterSource(DataSource *master, const QString &field);
    void setFilter(const QString &text);
    void setFiltered(bool on);
    QString filter() const { return filterText_; }
    bool filtered() const { return filtered_; }
    // A picture mask that a value must fit before its record can be posted.
    void setPictureMask(const QString &field, const QString &mask);

    void open();
    void close();
    bool isOpen() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    // Creates the file named by the table as an empty table (replacing any
    // file there); the table must be closed.
    void createTable(const TableDef &def);
    const TableDef &definition() const { return def_; }

    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;
    int recNo() const; // 1-based; 0 without a current record
    void setRecNo(int recNo);
    void refresh();
    // Moves to the first record whose fields equal the values (exact,
    // case-sensitive); stays put and returns false when there is none.
    bool locate(const QStringList &fields, const QVariantList &values);
    // The records in the table's order as text, without moving the cursor
    // (lists and grids read this).
    QList<QStringList> readAll(const QStringList &fields);
    // Hands every record of the file to each() as the texts of the fields,
    // in the file's own order (none in particular), whatever the view's
    // filter, order or master link; the cursor does not move. For reads that
    // group or sort the records anyway; each() must not write to the file.
    void readEveryRecord(const QStringList &fields, const std::function<void(const QStringList &texts)> &each);

    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void remove();
    // A step run at the start of every post of an edited or new record,
    // before the masks are checked, as long as context lives: it may write
    // what a window still holds into the record, or throw vordana::Error to
    // refuse the post (the record then stays as it is, unposted).
    void beforePost(QObject *context, std::function<void()> step);
    // A step run after every successful post, with the posted record still
    // current (before a move that caused the post goes on); inserted tells
    // whether it was a new record.
    void afterPost(QObject *context, std::function<void(bool inserted)> step);

    // Field access on the current record.
    QVariant value(const QString &field) const;
    QString asString(const QString &field) const;
    double asFloat(const QString &field) const;
    int asInteger(const QString &field) const;
    QDate asDate(const QString &field) const;
    bool isNull(const QString &field) const;
    // Flag fields hold "T" or "F"; only "T" is set.
    bool asFlag(const QString &field) const { return asString(field) == QLatin1String("T"); }
    void setValue(const QString &field, const QVariant &value);
    void setString(const QString &field, const QString &value) { setValue(field, value); }
    void setFloat(const QString &field, double value) { setValue(field, value); }
    void setInteger(const QString &field, int value) { setValue(field, value); }
    void setDate(const QString &field, const QDate &value) { setValue(field, value); }
    void clearField(const QString &field) { setValue(field, QVariant()); }
    void setFlag(const QString &field, bool on) { setValue(field, on ? QStringLiteral("T") : QStringLiteral("F")); }

signals:
    // A data change: the table opened, moved to another record (a detail
    // also when its master moved), or a field of its record was set. The
    // field is empty except when one field was set.
    void dataChanged(const QString &field);
    void stateChanged();

private:
    friend class Batch;
    int beginBatch();
    void endBatch(int level, bool keep);
    const Table *linkedMaster() const;
    void requireOpen(const char *what) const;
    void resolveOrder();
    void reorder();
    void requireBrowse();
    int fieldIndex(const QString &field) const;
    QVariant stored(int index, const QVariant &value) const;
    QString selectList(const QStringList &fields, QList<int> *indexes) const;
    QStringList rowText(const Statement &st, int firstColumn, const QList<int> &indexes) const;
    void checkMasks() const;
    void checkUnique(qint64 ownKey);
    void checkUnchanged(qint64 key, const QString &outcome);
    void query();
    void requeryKeeping(qint64 key);
    void seeOthersWrites();
    void loadCurrent();
    void takeRecord(const Statement &st, int firstColumn);
    void moveTo(int pos);
    void setState(State s);
    void checkBrowseMode();
    void startNewRecord(int pos);
    void masterChanged(const QString &field);
    Conditions viewConditions() const;
    QString order(bool tieBreak = true) const;
    qint64 nextAutoInc(const FieldDef &field);
    qint64 positionForInsert(int pos);
    void commitInsert();
    void commitEdit();

    QString databaseName_;
    QString tableName_;
    Trust trust_ = Trust::Own;
    const TableDef *layout_ = nullptr;
    QString indexName_;
    QStringList orderFields_;
    QStringList activeOrder_;
    bool orderNocase_ = false;
    QPointer<DataSource> master_;
    QString masterField_;
    QString filterText_;
    bool filtered_ = false;
    QHash<QString, QString> masks_;

    SqliteDb db_;
    TableDef def_;
    State state_ = State::Inactive;
    TableSql sql_;
    QVector<qint64> keys_; // the records' identities, in the view's order
    bool tieBreak_ = true; // the listing needed entry order to break ties
    int pos_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    QVector<QVariant> record_;
    QVector<QVariant> loaded_; // the current record as last read from the file
    QVector<bool> modified_;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> beforePost_;
    QList<std::pair<QPointer<QObject>, std::function<void(bool)>>> afterPost_;
    int insertPos_ = -1;
    qint64 dataVersion_ = -1;
    Transactions transactions_{db_};
};

// Binds windows and master/detail links to a table, like a data source.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(Table *table, QObject *parent = nullptr);
    Table *dataSet() const { return table_; }

signals:
    void dataChanged(const QString &field);

private:
    Table *table_;
};

} // namespace vordana::data
