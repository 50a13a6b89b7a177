#!/usr/bin/env python3
"""Holds COUNT connections to 127.0.0.1:PORT that send a request header one byte a second,
opening a new one whenever the server closes one, until killed."""
import selectors
import socket
import sys
import time

port = int(sys.argv[1])
count = int(sys.argv[2])
header = b"GET /protocol/tos.txt HTTP/1.1\r\nHost: bench\r\nX-Slow: " + b"a" * 100000


def connect():
    s = socket.socket()
    s.setblocking(False)
    s.connect_ex(("127.0.0.1", port))
    return [s, 0]


selector = selectors.DefaultSelector()
drippers = [connect() for _ in range(count)]
while True:
    start = time.monotonic()
    for i, (s, sent) in enumerate(drippers):
        try:
            s.send(header[sent % len(header):sent % len(header) + 1])
            drippers[i][1] = sent + 1
        except OSError:
            s.close()
            drippers[i] = connect()
    time.sleep(max(0.0, 1.0 - (time.monotonic() - start)))
