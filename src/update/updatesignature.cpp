/*
 * Checks a detached Ed25519 signature with libsodium. The key and signature arrive as hex text,
 * and any text that is not exactly the right number of hex digits yields false instead of reaching
 * libsodium.
 */
#include "updatesignature.h"

#include <sodium.h>

namespace vordana::update {
namespace {

// The bytes of a hex text of exactly the given length; empty otherwise.
QByteArray fromHex(const QString &hex, int bytes)
{
    // Surrounding spaces are allowed.
    const QString t = hex.trimmed();
    // A 32-byte key needs exactly 64 digits, and a 64-byte signature 128.
    if (t.size() != bytes * 2)
        return {};
    // Every character must be a hex digit, so the decode below yields exactly the requested number
    // of bytes.
    for (QChar c : t)
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return {};
    return QByteArray::fromHex(t.toLatin1());
}

} // namespace

bool signatureValid(const QByteArray &bytes, const QString &signatureHex, const QString &publicKeyHex)
{
    // sodium_init may be called each time; only a negative result means libsodium cannot be used.
    if (sodium_init() < 0)
        return false;
    const QByteArray key = fromHex(publicKeyHex, crypto_sign_PUBLICKEYBYTES);
    const QByteArray signature = fromHex(signatureHex, crypto_sign_BYTES);
    if (key.isEmpty() || signature.isEmpty())
        return false;
    // libsodium returns 0 only when the signature matches these bytes under this key.
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                       reinterpret_cast<const unsigned char *>(bytes.constData()),
                                       quint64(bytes.size()),
                                       reinterpret_cast<const unsigned char *>(key.constData())) == 0;
}

} // namespace vordana::update
