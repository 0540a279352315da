#!/usr/bin/python3
"""Signs Vordana update announcements with Ed25519.

  vendorsign.py keygen PRIVATE-KEY-FILE   makes a key pair; prints the public key
  vendorsign.py public PRIVATE-KEY-FILE   prints the public key of a key
  vendorsign.py announce PRIVATE-KEY-FILE VERSION PROGRAM-NAME PROGRAM
                                          prints the lines that announce PROGRAM
                                          as VERSION, for the version file
  vendorsign.py sign PRIVATE-KEY-FILE PROGRAM
                                          prints only the "Signature:" line
                                          that older installations check

The announcement is one signed statement of the version, the program's name
as line 3 of the version file gives it ("vdnpatch.exe" or a URL), its size
and its SHA-256:

  Announcement: version=2002.1 program=vdnpatch.exe size=164 sha256=<64 hex>
  Announcement-Signature: <128 hex: Ed25519 over the Announcement line's text>
  Signature: <128 hex: Ed25519 over the program's bytes>

The private key file holds the 32-byte seed as 64 hex digits. Keep it outside
the repository. The public key (64 hex digits) is the installation's
Update_Public_Key setting."""

import hashlib
import os
import re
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


def announcement_lines(key, version, program_name, program):
    """The lines that announce the program's bytes as version, under the name
    line 3 of the version file gives it."""
    for what, text in (("version", version), ("program name", program_name)):
        if not re.fullmatch(r"[!-~]+", text):
            raise ValueError("the %s must be printable and without blanks: %r" % (what, text))
    statement = "Announcement: version=%s program=%s size=%d sha256=%s" % (
        version, program_name, len(program), hashlib.sha256(program).hexdigest())
    return [statement,
            "Announcement-Signature: " + key.sign(statement.encode()).signature.hex(),
            signature_line(key, program)]


def main(argv):
    if len(argv) == 3 and argv[1] == "keygen":
        print("Public key: " + public_key_hex(make_key(argv[2])))
    elif len(argv) == 3 and argv[1] == "public":
        print("Public key: " + public_key_hex(load_key(argv[2])))
    elif len(argv) == 6 and argv[1] == "announce":
        with open(argv[5], "rb") as f:
            print("\n".join(announcement_lines(load_key(argv[2]), argv[3], argv[4], f.read())))
    elif len(argv) == 4 and argv[1] == "sign":
        with open(argv[3], "rb") as f:
            print(signature_line(load_key(argv[2]), f.read()))
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
