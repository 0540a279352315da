#pragma once

#include <QByteArray>
#include <QString>

namespace vordana::update {

// Whether signatureHex (128 hex digits) is the vendor's Ed25519 signature of
// the bytes under publicKeyHex (64 hex digits, the installation's
// Update_Public_Key). Any malformed key or signature counts as not valid.
bool signatureValid(const QByteArray &bytes, const QString &signatureHex, const QString &publicKeyHex);

} // namespace vordana::update
