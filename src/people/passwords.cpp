/*
 * Turns passwords into libsodium password hashes and checks typed passwords against them, and
 * keeps an account record's Password and Password_Hash fields in step. Every entry point starts
 * libsodium first. Hashing and checking both work on the upper-cased UTF-8 bytes. setPassword and
 * removePassword change only the current record.
 */
#include "passwords.h"

#include "base/error.h"
#include "data/fieldnames.h"
#include "data/table.h"

#include <sodium.h>

namespace vordana::people {

const QString passwordSetMarker = QStringLiteral("*");

namespace {

// Upper-cased without any locale, so a password means the same in every
// system language (a Turkish locale would turn "i" into a dotted capital).
QByteArray upperUtf8(const QString &password)
{
    return password.toUpper().toUtf8();
}

void initSodium()
{
    // sodium_init returns 1 when the library is already started and a negative value only on
    // failure, so calling it before each use is harmless.
    if (sodium_init() < 0)
        throw Error(QStringLiteral("The password library cannot be started."));
}

} // namespace

QString hashPassword(const QString &password)
{
    initSodium();
    const QByteArray plain = upperUtf8(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), quint64(plain.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Error(QStringLiteral("The password cannot be stored: the computer is out of memory."));
    return QString::fromLatin1(out);
}

bool passwordMatches(const QString &typed, const QString &hash)
{
    initSodium();
    const QByteArray plain = upperUtf8(typed);
    const QByteArray stored = hash.toLatin1();
    // An empty hash, as removePassword leaves it, never matches, and libsodium is not asked to
    // verify it.
    return !stored.isEmpty() &&
           crypto_pwhash_str_verify(stored.constData(), plain.constData(), quint64(plain.size())) == 0;
}

QString newPasswordRefusal(const QString &password, const QString &again)
{
    if (password.isEmpty())
        return QStringLiteral("Password must be completed!");
    if (upperUtf8(password) != upperUtf8(again))
        return QStringLiteral("The two passwords are not the same! Type the same password twice.");
    return QString();
}

void setPassword(data::Table &account, const QString &password)
{
    // Hashing comes first, so when it throws the record has not yet been put into edit mode or
    // changed.
    const QString hash = hashPassword(password);
    if (account.state() == data::Table::State::Browse)
        account.edit();
    account.setString(field::Password_Hash, hash);
    account.setString(field::Password, passwordSetMarker);
}

void removePassword(data::Table &account)
{
    if (account.state() == data::Table::State::Browse)
        account.edit();
    account.clearField(field::Password_Hash);
    account.clearField(field::Password);
}

bool hasPassword(const data::Table &account)
{
    // Whether a password is set is read from the marker field, not from the hash.
    return account.isOpen() && !account.asString(field::Password).isEmpty();
}

} // namespace vordana::people
