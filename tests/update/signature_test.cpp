/*
 * Checks signatureValid against libsodium detached Ed25519 signatures made during the test. A
 * fresh key pair signs a small shell script, and a table pairs that program, a hex signature and a
 * hex public key with the expected verdict. Each row changes one of the three inputs from the good
 * triple, so a failing row points at the input that was mishandled.
 */
#include "update/updatesignature.h"

#include <gtest/gtest.h>
#include <sodium.h>

using namespace vordana::update;

namespace {

struct KeyPair {
    unsigned char pub[crypto_sign_PUBLICKEYBYTES];
    unsigned char secret[crypto_sign_SECRETKEYBYTES];
    KeyPair() { crypto_sign_keypair(pub, secret); }
    QString publicHex() const { return QByteArray(reinterpret_cast<const char *>(pub), sizeof pub).toHex(); }
    QString sign(const QByteArray &data) const
    {
        unsigned char sig[crypto_sign_BYTES];
        // Only the 64-byte signature is written, not the message, so it becomes 128 hex
        // characters. The short row cuts it to 100, and the not-hex row keeps that length but
        // fills it with 'z'.
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char *>(data.constData()),
                             quint64(data.size()), secret);
        return QByteArray(reinterpret_cast<const char *>(sig), sizeof sig).toHex();
    }
};

} // namespace

TEST(UpdateSignature, OnlyTheVendorsSignatureOfTheseBytesChecksOut)
{
    // A non-negative result (1 means libsodium was already set up) must come before the key pairs
    // on the next line are made.
    ASSERT_GE(sodium_init(), 0);
    const KeyPair vendor, stranger;
    const QByteArray program("#!/bin/sh\necho update\n");
    const QString good = vendor.sign(program);
    QString flipped = good;
    // Setting the first digit to whichever of '0' or '1' it is not yet guarantees a different
    // signature of the same length and form.
    flipped[0] = flipped[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');

    struct Case {
        const char *what;
        QByteArray program;
        QString signature;
        QString key;
        bool valid;
    } cases[] = {
        {"good", program, good, vendor.publicHex(), true},
        {"upper-case hex", program, good.toUpper(), vendor.publicHex().toUpper(), true},
        {"changed program", program + "rm -rf ~\n", good, vendor.publicHex(), false},
        {"another key", program, good, stranger.publicHex(), false},
        {"signed by another", program, stranger.sign(program), vendor.publicHex(), false},
        {"changed signature", program, flipped, vendor.publicHex(), false},
        {"no signature", program, QString(), vendor.publicHex(), false},
        {"short signature", program, good.left(100), vendor.publicHex(), false},
        {"not hex", program, QString(128, QLatin1Char('z')), vendor.publicHex(), false},
        {"no key", program, good, QString(), false},
        {"short key", program, good, vendor.publicHex().left(62), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(signatureValid(c.program, c.signature, c.key), c.valid) << c.what;
}
