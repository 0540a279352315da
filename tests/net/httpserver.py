#!/usr/bin/env python3
"""A loopback HTTP server for the download tests; prints its port, then serves.

Usage: httpserver.py [--tls CERT KEY]   (with --tls it speaks https)

Paths:
  /file/<n>        n bytes (a repeating pattern) with their length
  /nolength/<n>    n bytes, no length, the connection closed at the end
  /short/<n>       announces n bytes, sends 10 and closes
  /slow/<n>        n bytes with their length, 1025 bytes every 20 ms
  /stall           accepts and never answers
  /endless         announces a terabyte and sends bytes until the client goes
                   (at most 64 MB)
  /trickle/<n>     announces n bytes and sends one every 100 ms
  /echo            the request line, its headers and its body, with a length
anything else      404 with a body and its length
"""
import http.server
import socketserver
import sys
import time


def pattern(n):
    block = bytes(range(256))
    return (block * (n // 256 + 1))[:n]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def send_body(self, body, length=True):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        self.do_GET()

    def do_GET(self):
        if self.path == "/echo":
            length = int(self.headers.get("Content-Length", "0"))
            body = self.requestline.encode() + b"\n" + bytes(self.headers) + self.rfile.read(length)
            self.send_body(body)
            return
        parts = self.path.strip("/").split("/")
        size = int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else 0
        if parts[0] == "file":
            self.send_body(pattern(size))
        elif parts[0] == "nolength":
            self.send_body(pattern(size), length=False)
        elif parts[0] == "short":
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            self.wfile.write(pattern(10))
        elif parts[0] == "slow":
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            body = pattern(size)
            for start in range(0, size, 1025):
                self.wfile.write(body[start:start + 1025])
                self.wfile.flush()
                time.sleep(0.02)
        elif parts[0] == "endless":
            self.send_response(200)
            self.send_header("Content-Length", str(10 ** 12))
            self.end_headers()
            block = pattern(65536)
            for _ in range(1024):
                self.wfile.write(block)
        elif parts[0] == "trickle":
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            for byte in pattern(size):
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(0.1)
        elif parts[0] == "stall":
            time.sleep(3600)
        else:
            body = b"<html><body>Not here</body></html>"
            self.send_response(404)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    if sys.argv[1:2] == ["--tls"]:
        import ssl
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
