#!/usr/bin/python3
"""A vendor server for Vordana on the loopback interface.

HTTP serves the lesson catalogue (/netlessons/netlessons.zip), two lesson
packages (/lessons/*.VDZ), the version file (/vdnversion.inf) and the signed
update program (/vdnpatch.bin) from a content folder; files below /slow/ are
sent slowly, for trying out progress and cancelling. FTP (pyftpdlib) takes
submissions with the installation's FTP login into a submissions folder.

Run it with Debian's Python, which has pyftpdlib and nacl:
  /usr/bin/python3 tools/vendor-server/vendor_server.py --http-port 8080 --ftp-port 2121

Port 0 picks a free port. When everything listens it prints one line
  READY http=PORT ftp=PORT public-key=HEX content=DIR submissions=DIR
and serves until it is stopped (Ctrl+C or SIGTERM)."""

import argparse
import functools
import http.server
import logging
import os
import signal
import sys
import tempfile
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vendorcontent  # noqa: E402
import vendorsign  # noqa: E402


class ContentHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def copyfile(self, source, outputfile):
        if not self.path.startswith("/slow/"):
            return super().copyfile(source, outputfile)
        while True:
            block = source.read(1024)
            if not block:
                break
            outputfile.write(block)
            outputfile.flush()
            time.sleep(0.05)

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    p.add_argument("--http-port", type=int, default=8080)
    p.add_argument("--ftp-port", type=int, default=2121)
    p.add_argument("--content", help="folder the web server serves; filled at start (default: a new temporary folder)")
    p.add_argument("--submissions", help="folder that receives FTP uploads (default: content/submissions)")
    p.add_argument("--signing-key", help="private key file of vendorsign.py (default: a throwaway key)")
    p.add_argument("--version", default="2002.1", help="version the version file announces (default 2002.1)")
    p.add_argument("--ftp-user", default="vordana")
    p.add_argument("--ftp-password", default="lantern")
    p.add_argument("--quiet", action="store_true", help="no request log")
    return p.parse_args(argv)


def main(argv):
    args = parse_args(argv)
    content = os.path.abspath(args.content or tempfile.mkdtemp(prefix="vordana-vendor-"))
    os.makedirs(content, exist_ok=True)
    submissions = os.path.abspath(args.submissions or os.path.join(content, "submissions"))
    os.makedirs(submissions, exist_ok=True)
    if args.signing_key:
        key = vendorsign.load_key(args.signing_key)
    else:
        import nacl.signing
        key = nacl.signing.SigningKey.generate()

    web = http.server.ThreadingHTTPServer((args.host, args.http_port),
                                          functools.partial(ContentHandler, directory=content))
    web.quiet = args.quiet
    web.daemon_threads = True
    http_port = web.server_address[1]

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.ftp_user, args.ftp_password, submissions, perm="elw")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.banner = "Vordana submissions"
    logging.basicConfig(level=logging.WARNING if args.quiet else logging.INFO, stream=sys.stderr)
    ftp = FTPServer((args.host, args.ftp_port), handler)
    ftp_port = ftp.socket.getsockname()[1]

    vendorcontent.write_catalogue(content, "http://%s:%d/" % (args.host, http_port))
    vendorcontent.write_update(content, key, args.version)

    def stop(*_):
        raise SystemExit(0)
    signal.signal(signal.SIGTERM, stop)
    threading.Thread(target=web.serve_forever, daemon=True).start()
    print("READY http=%d ftp=%d public-key=%s content=%s submissions=%s"
          % (http_port, ftp_port, vendorsign.public_key_hex(key), content, submissions), flush=True)
    try:
        ftp.serve_forever(handle_exit=True)
    finally:
        web.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
