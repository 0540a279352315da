#!/usr/bin/python3
"""Signs Vordana update programs with Ed25519.

  vendorsign.py keygen PRIVATE-KEY-FILE   makes a key pair; prints the public key
  vendorsign.py public PRIVATE-KEY-FILE   prints the public key of a key
  vendorsign.py sign PRIVATE-KEY-FILE PROGRAM
                                          prints the "Signature:" line for the
                                          version file

The private key file holds the 32-byte seed as 64 hex digits. Keep it outside
the repository. The public key (64 hex digits) is the installation's
Update_Public_Key setting."""

import os
import sys

import nacl.encoding
import nacl.signing


def load_key(path):
    with open(path) as f:
        return nacl.signing.SigningKey(f.read().strip(), encoder=nacl.encoding.HexEncoder)


def public_key_hex(key):
    return key.verify_key.encode(encoder=nacl.encoding.HexEncoder).decode()


def make_key(path):
    key = nacl.signing.SigningKey.generate()
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
    with os.fdopen(fd, "w") as f:
        f.write(key.encode(encoder=nacl.encoding.HexEncoder).decode() + "\n")
    return key


def signature_line(key, data):
    return "Signature: " + key.sign(data).signature.hex()


def main(argv):
    if len(argv) == 3 and argv[1] == "keygen":
        print("Public key: " + public_key_hex(make_key(argv[2])))
    elif len(argv) == 3 and argv[1] == "public":
        print("Public key: " + public_key_hex(load_key(argv[2])))
    elif len(argv) == 4 and argv[1] == "sign":
        with open(argv[3], "rb") as f:
            print(signature_line(load_key(argv[2]), f.read()))
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
