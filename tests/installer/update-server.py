#!/usr/bin/env python3
"""The maker's web site of the self-update test, on 127.0.0.1: serves the files of a folder
(update.ini, dorvanesetup.exe and its signature), read at each request so that the test can
change them between runs; a missing file is a 404. The setup goes out in small pieces with a
pause between them, as over a slow line, so that the download's progress can be watched and
cancelled. Writes the port it listens on into PORT_FILE once it accepts connections.
Usage: update-server.py FOLDER PORT_FILE"""
import http.server
import os
import sys
import time

PIECE = 16 * 1024
# About 3 s for the 1 MB setup: time enough to see the gauge move and press Cancel on a
# busy machine.
PAUSE_SECONDS = 0.05


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        name = self.path.lstrip("/")
        path = os.path.join(FOLDER, name)
        if "/" in name or not name or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as file:
            content = file.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(content)))
        self.end_headers()
        slow = name.endswith(".exe")
        try:
            for start in range(0, len(content), PIECE):
                self.wfile.write(content[start:start + PIECE])
                if slow:
                    self.wfile.flush()
                    time.sleep(PAUSE_SECONDS)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the program cancelled the download

    def log_message(self, format, *args):
        sys.stderr.write("%s\n" % (format % args))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    FOLDER = sys.argv[1]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    with open(sys.argv[2] + ".new", "w") as port_file:
        port_file.write(str(server.server_address[1]))
    os.rename(sys.argv[2] + ".new", sys.argv[2])
    server.serve_forever()
