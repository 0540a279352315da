#pragma once

#include <QString>

namespace vordana::data {
class Table;
}

// Account passwords are never stored: the Password field only says whether
// one is set, and Password_Hash holds an argon2id hash of the upper-cased
// password, so the check ignores letter case as it always has.
namespace vordana::people {

// What the Password field holds for an account that has a password.
extern const QString passwordSetMarker;

QString hashPassword(const QString &password);
bool passwordMatches(const QString &typed, const QString &hash);

// What stops a new password typed twice, in the boxes' order: an empty one,
// or two that differ (letter case aside, as the login ignores it). Empty
// when it may be stored.
QString newPasswordRefusal(const QString &password, const QString &again);

// On the table's current account record (put into edit mode first):
// a new password stores its hash and marks the password set; removing
// clears both. Neither posts.
void setPassword(data::Table &account, const QString &password);
void removePassword(data::Table &account);
bool hasPassword(const data::Table &account);

} // namespace vordana::people
