"""A small HTTP server on 127.0.0.1 for the HTTP client's tests and benchmarks.

It binds a free port, prints "PORT <number>" on standard output and serves
until it is stopped or the program that started it ends. Paths:
  /files/<name>           the file <name> (sub-folders allowed, no "..") of
                          the --root folder, with its Last-Modified time
                          (HEAD too); 404 when missing
  /untimed/<name>         the same without a Last-Modified header
  /status/<code>          an empty reply with that status
  /cut/<count>            announces 1000 bytes, sends <count> and closes
  /silent                 accepts the request and never answers
  /redirect?to=<url>      302 to <url>
  /echo (POST)            the request's header lines, a blank line, then
                          the request body
Requests in absolute form ("GET http://host/path") are answered as a proxy
would, with "proxied <url>" and whether Proxy-Authorization came ("auth:
<value>" or "auth: none"); with --proxy-basic a request without it gets 407
and a Basic challenge. Every request's method, path and client port are
appended to --log when given.
"""

import argparse
import email.utils
import http.server
import os
import shutil
import socketserver
import sys
import threading
import time
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Headers and body leave in separate writes: without this a reply on a
    # kept connection waits for the client's delayed acknowledgement.
    disable_nagle_algorithm = True

    def log_message(self, format, *args):
        pass

    def record(self):
        if self.server.request_log:
            with open(self.server.request_log, "a") as log:
                log.write("%s %s %d\n" % (self.command, self.path, self.client_address[1]))

    def reply(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def proxied(self):
        auth = self.headers.get("Proxy-Authorization")
        if self.server.proxy_basic and not auth:
            self.reply(407, b"proxy login needed", [("Proxy-Authenticate", 'Basic realm="loopback"')])
            return
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            self.rfile.read(length)
        body = ("proxied %s\nauth: %s\n" % (self.path, auth or "none")).encode()
        self.reply(200, body, [("Last-Modified", email.utils.formatdate(1000000000, usegmt=True))])

    def serve_file(self, name, timed):
        path = os.path.join(self.server.root, name)
        if ".." in name.split("/") or name.startswith("/") or not os.path.isfile(path):
            self.reply(404, b"not found")
            return
        size = os.path.getsize(path)
        self.send_response(200)
        self.send_header("Content-Length", str(size))
        if timed:
            self.send_header("Last-Modified", email.utils.formatdate(os.path.getmtime(path), usegmt=True))
        self.end_headers()
        if self.command != "HEAD":
            with open(path, "rb") as source:
                shutil.copyfileobj(source, self.wfile, 1 << 20)

    def route(self):
        self.record()
        if self.path.startswith("http://"):
            self.proxied()
            return
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.split("/", 2)
        kind = parts[1] if len(parts) > 1 else ""
        rest = urllib.parse.unquote(parts[2]) if len(parts) > 2 else ""
        if kind in ("files", "untimed"):
            self.serve_file(rest, kind == "files")
        elif kind == "status":
            self.reply(int(rest), b"status page")
        elif kind == "cut":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.send_header("Last-Modified", email.utils.formatdate(1000000000, usegmt=True))
            self.end_headers()
            self.wfile.write(b"x" * int(rest))
            self.wfile.flush()
            self.close_connection = True
        elif kind == "silent":
            self.server.stopped.wait()
            self.close_connection = True
        elif kind == "redirect":
            target = urllib.parse.parse_qs(url.query)["to"][0]
            self.reply(302, b"", [("Location", target)])
        elif kind == "echo":
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length)
            self.reply(200, str(self.headers).encode("latin-1") + b"\r\n" + body)
        else:
            self.reply(404, b"not found")

    do_GET = route
    do_HEAD = route
    do_POST = route


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def end_with_parent(server, parent):
    while os.getppid() == parent:
        time.sleep(0.2)
    server.stopped.set()
    os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=".")
    parser.add_argument("--log")
    parser.add_argument("--proxy-basic", action="store_true")
    options = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    server.root = options.root
    server.request_log = options.log
    server.proxy_basic = options.proxy_basic
    server.stopped = threading.Event()
    threading.Thread(target=end_with_parent, args=(server, os.getppid()), daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    finally:
        server.stopped.set()


if __name__ == "__main__":
    main()
