"""Local web server for the web request tests.

Listens on 127.0.0.1 only, on a port the system picks, and prints that port as its first line.
With --cert and --key it speaks TLS. It exits by itself after --lifetime seconds, so a test that
dies cannot leave it running.

  /text          200 with a short text
  /missing       404
  /redirect      302 to /text
  /bytes/N       200 with N bytes and a Content-Length
  /chunked/N     200 with N bytes in chunks, no length
  /slow          answers nothing for longer than any test waits
"""
import argparse
import http.server
import os
import ssl
import sys
import threading
import time

TEXT = b"hello from the test server"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        parts = self.path.strip("/").split("/")
        if self.path == "/text":
            self.reply(200, TEXT)
        elif self.path == "/redirect":
            self.reply(302, b"", [("Location", "/text")])
        elif parts[0] == "bytes" and len(parts) == 2:
            self.reply(200, b"x" * int(parts[1]))
        elif parts[0] == "chunked" and len(parts) == 2:
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            left = int(parts[1])
            while left > 0:
                n = min(left, 8192)
                self.wfile.write(b"%x\r\n" % n + b"x" * n + b"\r\n")
                left -= n
            self.wfile.write(b"0\r\n\r\n")
        elif self.path == "/slow":
            time.sleep(30)
        else:
            self.reply(404, b"not here")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that refuses our certificate is part of the tests


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()

    server = Server(("127.0.0.1", 0), Handler)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
