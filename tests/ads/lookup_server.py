"""A local IP-lookup endpoint for the region gate's tests, over TLS on 127.0.0.1.

GET /NAME/getIp answers 200 with the text of the file NAME in --answers, or 500 when there is no
such file. GET /count answers how many /getIp requests came so far. The port goes to stdout as
the first line; the server exits by itself after --lifetime seconds.
"""
import argparse
import http.server
import os
import ssl
import sys
import threading

count = 0
lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    answers = ""

    def log_message(self, *args):
        pass

    def reply(self, status, body):
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        global count
        parts = self.path.strip("/").split("/")
        if parts == ["count"]:
            with lock:
                self.reply(200, str(count).encode())
            return
        if len(parts) != 2 or parts[1] != "getIp":
            self.reply(404, b"not here")
            return
        with lock:
            count += 1
        path = os.path.join(self.answers, os.path.basename(parts[0]))
        if os.path.isfile(path):
            with open(path, "rb") as f:
                self.reply(200, f.read())
        else:
            self.reply(500, b"lookup failed")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that refuses our certificate is part of the tests


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--answers", required=True)
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()
    Handler.answers = args.answers
    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
