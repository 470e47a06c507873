#!/usr/bin/env python3
"""A controller line that answers some commands late, written apart from the project's simulator.

Serves one TCP port (--tcp) or one pseudo-terminal (--pty) and answers the commands in the order they
came, each after its own delay counted from when the one before it was answered (a controller, or a
device in front of several, works through one command at a time):
  ascii   a command line "<text>\\r" (a direct line)
  shared  a command line "C <station>;<text>\\r" (a device in front of several controllers)
  rtu     a Modbus RTU request, function 3 or 6
--answer KEY=TEXT gives the answer (the values) for a key, --late KEY=MS its delay, --delay MS the
delay of every other answer. KEY is the command text (ascii), the station (shared) or the start
register (rtu; the answer is the register value). Without --answer a command is answered with its
key. Prints "READY <port or device>", then "RX <key>" per command and "TX <key>" per answer sent.
"""
import argparse
import heapq
import os
import select
import socket
import sys
import time
import tty


def crc16(data):
    crc = 0xFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return bytes([crc & 0xFF, crc >> 8])


def pairs(items):
    out = {}
    for item in items or []:
        key, _, value = item.partition("=")
        out[key] = value
    return out


class Peer:
    def __init__(self, args):
        self.protocol = args.protocol
        self.answers = pairs(args.answer)
        self.late = {k: int(v) for k, v in pairs(args.late).items()}
        self.delay = args.delay
        self.eol = {"cr": b"\r", "lf": b"\n", "crlf": b"\r\n"}[args.eol]
        self.buffer = b""
        self.due = []  # (time, order, key, bytes)
        self.order = 0
        self.last = 0.0  # when the answer before is due

    def say(self, text):
        print(text, flush=True)

    def schedule(self, key, data):
        self.say("RX " + key)
        self.last = max(time.monotonic(), self.last) + self.late.get(key, self.delay) / 1000.0
        when = self.last
        heapq.heappush(self.due, (when, self.order, key, data))
        self.order += 1

    def take(self, data):
        self.buffer += data
        if self.protocol == "rtu":
            while len(self.buffer) >= 8:
                frame, self.buffer = self.buffer[:8], self.buffer[8:]
                if crc16(frame[:6]) != frame[6:]:
                    self.buffer = b""
                    return
                slave, function = frame[0], frame[1]
                register = int.from_bytes(frame[2:4], "big")
                key = str(register)
                if function == 3:
                    count = int.from_bytes(frame[4:6], "big")
                    value = int(self.answers.get(key, register)) & 0xFFFF
                    body = bytes([slave, 3, 2 * count]) + value.to_bytes(2, "big") * count
                else:
                    body = frame[:6]
                self.schedule(key, body + crc16(body))
            return
        while b"\r" in self.buffer:
            line, _, self.buffer = self.buffer.partition(b"\r")
            text = line.decode("latin-1").strip("\n")
            if self.protocol == "shared":
                station, _, text = text[2:].partition(";")
                key = str(int(station))
            else:
                key = text
            self.schedule(key, self.answers.get(key, key).encode("latin-1") + self.eol)

    def serve(self, read, write, fileno):
        while True:
            timeout = max(0.0, self.due[0][0] - time.monotonic()) if self.due else None
            ready, _, _ = select.select([fileno], [], [], timeout)
            if ready:
                data = read()
                if not data:
                    return
                self.take(data)
            now = time.monotonic()
            while self.due and self.due[0][0] <= now:
                _, _, key, data = heapq.heappop(self.due)
                write(data)
                self.say("TX " + key)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tcp", action="store_true")
    parser.add_argument("--pty", action="store_true")
    parser.add_argument("--protocol", choices=["ascii", "shared", "rtu"], default="ascii")
    parser.add_argument("--answer", action="append")
    parser.add_argument("--late", action="append")
    parser.add_argument("--delay", type=int, default=0)
    parser.add_argument("--eol", choices=["cr", "lf", "crlf"], default="crlf")
    args = parser.parse_args()
    peer = Peer(args)
    if args.pty:
        master, slave = os.openpty()
        tty.setraw(slave)
        peer.say("READY " + os.ttyname(slave))
        # The slave end stays open here too, so the line survives the program closing and reopening it.
        def read():
            try:
                return os.read(master, 4096)
            except OSError:
                return b""
        peer.serve(read, lambda d: os.write(master, d), master)
        return
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(1)
    peer.say("READY %d" % server.getsockname()[1])
    while True:
        conn, _ = server.accept()
        conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        peer.buffer = b""
        peer.due = []
        peer.last = 0.0
        peer.serve(lambda: conn.recv(4096), conn.sendall, conn.fileno())
        conn.close()


if __name__ == "__main__":
    sys.exit(main())
