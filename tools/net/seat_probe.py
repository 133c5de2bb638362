#!/usr/bin/env python3
"""Seats for measuring network play (doc/network.md), speaking the protocol over TCP.

  seat_probe.py bytes HOST PORT CODE SECONDS
      One watcher: prints "bytes N messages M seconds S" received over SECONDS.
  seat_probe.py crowd HOST PORT CODE SECONDS WATCHERS
      A player seat and WATCHERS watchers, joining one after another, that read everything
      for SECONDS, then leave.
  seat_probe.py latency HOST PORT CODE SAMPLES
      The player's seat in a running two-player match: turns snake 2 and prints, for each turn,
      the milliseconds from the key sent to the first page that shows snake 2 gone the new way,
      then "median M max X" (and "steps" of the game measured on the way).

Only the standard library.
"""

import select
import socket
import struct
import sys
import time

VERSION = 2
PLAYER, WATCHER = 1, 2
HELLO, WELCOME, UPDATE, KEY, BYE, PING = 1, 2, 3, 4, 5, 6
UP, LEFT, RIGHT, DOWN = 1, 3, 4, 6
STEP = {UP: (-1, 0), DOWN: (1, 0), LEFT: (0, -1), RIGHT: (0, 1)}
SNAKE_TWO_INK = 12  # bright red, snake 2's default colour
BLOCK = 0xDB
JOIN_APART = 0.137  # seconds between two seats of a crowd joining


class Seat:
    def __init__(self, host, port, code, kind):
        self.sock = socket.create_connection((host, port), timeout=5)
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.buffer = b""
        self.page = bytearray(4000)
        self.received = 0
        self.messages = 0
        self.send(bytes([HELLO]) + b"QUORX" + struct.pack(">HBB", VERSION, kind, len(code)) +
                  code.encode())

    def send(self, message):
        self.sock.sendall(struct.pack(">I", len(message)) + message)
        self.sentAt = time.monotonic()

    def keepAlive(self):
        """A ping after 4 s of saying nothing, as every seat sends."""
        if time.monotonic() - self.sentAt >= 4:
            self.send(bytes([PING]))

    def key(self, control):
        self.send(bytes([KEY, control, 1]))
        self.send(bytes([KEY, control, 0]))

    def messagesWithin(self, seconds):
        """The messages that come within `seconds` (at least one read)."""
        ready, _, _ = select.select([self.sock], [], [], seconds)
        if not ready:
            return []
        data = self.sock.recv(65536)
        if not data:
            raise EOFError("the host closed the connection")
        self.received += len(data)
        self.buffer += data
        out = []
        while len(self.buffer) >= 4:
            (length,) = struct.unpack(">I", self.buffer[:4])
            if len(self.buffer) < 4 + length:
                break
            out.append(self.buffer[4:4 + length])
            self.buffer = self.buffer[4 + length:]
        self.messages += len(out)
        return out

    def apply(self, message):
        """Applies a page update; gives the cells it stored (cell numbers)."""
        if message[0] == BYE:
            raise EOFError("bye: " + message[2:].decode(errors="replace"))
        if message[0] != UPDATE:
            return []
        if message[1] & 1:
            self.page = bytearray(4000)
        runs, at, cells = message[3:], 0, []
        while at + 3 <= len(runs):
            field, count = (runs[at] << 8) | runs[at + 1], runs[at + 2]
            start = field & 0x7FFF
            if field & 0x8000:  # a fill run: one cell for all
                self.page[start * 2:(start + count) * 2] = runs[at + 3:at + 5] * count
                at += 5
            else:
                self.page[start * 2:(start + count) * 2] = runs[at + 3:at + 3 + count * 2]
                at += 3 + count * 2
            cells.extend(range(start, start + count))
        return cells

    def close(self):
        try:
            self.send(bytes([BYE, 1]))
        except OSError:
            pass
        self.sock.close()


def readFor(seats, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        ready, _, _ = select.select([s.sock for s in seats], [], [], 0.2)
        for seat in seats:
            seat.keepAlive()
            if seat.sock in ready:
                for message in seat.messagesWithin(0):
                    seat.apply(message)


def snakeTwoCells(seat, cells):
    """Board cells (row, column) of snake 2 among the screen cells given."""
    found = set()
    for cell in cells:
        character, attribute = seat.page[cell * 2], seat.page[cell * 2 + 1]
        row, column = cell // 80 + 1, cell % 80 + 1
        if character == BLOCK and attribute & 0x0F == SNAKE_TWO_INK and column % 2 == 1:
            found.add((row, (column + 1) // 2))
    return found


def latency(host, port, code, samples):
    seat = Seat(host, port, code, PLAYER)
    head, heading, times, turned = None, None, [], []
    stepTimes = []
    pending = None  # (control, sent at, head then)
    plan = []
    deadline = time.monotonic() + 60
    while len(times) < samples and time.monotonic() < deadline:
        seat.keepAlive()
        for message in seat.messagesWithin(0.5):
            now = time.monotonic()
            new = snakeTwoCells(seat, seat.apply(message))
            if head is not None:
                new.discard(head)
            if len(new) != 1:
                continue
            cell = new.pop()
            if head is not None:
                delta = (cell[0] - head[0], cell[1] - head[1])
                if abs(delta[0]) + abs(delta[1]) != 1:
                    head, heading = cell, None  # a new round: the snake starts again
                    pending, plan = None, []
                    continue
                stepTimes.append(now)
                heading = delta
                if pending and delta == STEP[pending[0]]:
                    times.append((now - pending[1]) * 1000)
                    pending = None
            head = cell
            if heading and not pending:
                if not plan:
                    across = [UP, DOWN] if heading[0] == 0 else [LEFT, RIGHT]
                    along = [k for k, v in STEP.items() if v == heading][0]
                    plan = [across[0], along, across[1], along]
                control = plan.pop(0)
                if STEP[control] != heading:
                    seat.key(control)
                    pending = (control, time.monotonic(), head)
    seat.close()
    if not times:
        print("no turn seen (is a two-player match running?)")
        return 1
    steps = [b - a for a, b in zip(stepTimes, stepTimes[1:]) if b - a < 1]
    times.sort()
    for t in times:
        print("turn %.1f ms" % t)
    step = sorted(steps)[len(steps) // 2] * 1000 if steps else 0
    print("median %.1f ms max %.1f ms over %d turns; a step of the game %.1f ms" %
          (times[len(times) // 2], times[-1], len(times), step))
    return 0


def main(args):
    mode, host, port, code = args[0], args[1], int(args[2]), args[3]
    if mode == "bytes":
        seconds = float(args[4])
        seat = Seat(host, port, code, WATCHER)
        readFor([seat], 1)  # past the whole page of the start
        before, beforeMessages = seat.received, seat.messages
        readFor([seat], seconds)
        print("bytes %d messages %d seconds %.1f" %
              (seat.received - before, seat.messages - beforeMessages, seconds))
        seat.close()
        return 0
    if mode == "crowd":
        seconds, watchers = float(args[4]), int(args[5])
        # The seats come one after another, as people join, not all in the same instant.
        seats = [Seat(host, port, code, PLAYER)]
        for _ in range(watchers):
            readFor(seats, JOIN_APART)
            seats.append(Seat(host, port, code, WATCHER))
        readFor(seats, seconds)
        for seat in seats:
            seat.close()
        return 0
    if mode == "latency":
        return latency(host, port, code, int(args[4]))
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
