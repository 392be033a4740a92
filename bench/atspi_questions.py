"""The questions a screen reader asks the program over AT-SPI, from the bus itself.

A QuestionCounter records the accessibility bus with dbus-monitor (which only reads, and
adds some work to the bus daemon: take latency from walks without it). After the walk,
questions() counts, for each move, the method calls made to the program between the key
and the first speech, and how long the program took to answer them in all.

    counter = QuestionCounter(program_pid, scratch)   # raises OSError when it cannot record
    ... for each move: counter.moved(key_time, speech_time)
    counter.stop(); counter.questions()   # [(calls, seconds answering, signals sent), ...]
"""
import os
import re
import subprocess
import time

HEADER = re.compile(r"^(signal|method call|method return|error) time=([\d.]+) sender=(\S+) -> "
                    r"destination=(\S+)(?: serial=(\d+))?(?: reply_serial=(\d+))?")


def _call(bus, *arguments):
    """The words of a D-Bus call's answer; `bus` is "--session" or "--bus=ADDRESS"."""
    return subprocess.run(["dbus-send", bus, "--print-reply=literal", *arguments],
                          capture_output=True, text=True, timeout=10).stdout.split()


class QuestionCounter:
    def __init__(self, pid, scratch):
        found = _call("--session", "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
        if not found:
            raise OSError("the accessibility bus does not answer")
        self.address = found[0]
        self.program = self._name_of(pid)
        if self.program is None:
            raise OSError("the program is not on the accessibility bus")
        self.log = os.path.join(scratch, "atspi-bus.txt")
        self.monitor = subprocess.Popen(["dbus-monitor", "--address", self.address],
                                        stdout=open(self.log, "w"), stderr=subprocess.DEVNULL)
        self.moves = []
        time.sleep(0.5)  # the monitor is in place

    def _name_of(self, pid):
        bus = "--bus=" + self.address
        listing = _call(bus, "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus.ListNames")
        for name in (word for word in listing if word.startswith(":")):
            answer = _call(bus, "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:" + name)
            if answer and answer[-1] == str(pid):
                return name
        return None

    def moved(self, pressed, spoken):
        self.moves.append((pressed, spoken))

    def stop(self):
        time.sleep(0.3)
        self.monitor.terminate()
        self.monitor.wait()

    def questions(self):
        """Per move: (calls to the program before the speech, seconds it took answering them,
        signals it sent before the speech)."""
        calls, answered, signals = {}, {}, []
        with open(self.log, errors="replace") as recorded:
            for line in recorded:
                found = HEADER.match(line)
                if not found:
                    continue
                kind, at, sender, destination, serial, reply = found.groups()
                at = float(at)
                if kind == "method call" and destination == self.program:
                    calls[(sender, serial)] = at
                elif kind in ("method return", "error") and sender == self.program:
                    answered[(destination, reply)] = at
                elif kind == "signal" and sender == self.program:
                    signals.append(at)
        result = []
        for pressed, spoken in self.moves:
            asked = [(at, answered.get(key)) for key, at in calls.items() if pressed <= at <= spoken]
            result.append((len(asked), sum(end - at for at, end in asked if end is not None),
                           sum(1 for at in signals if pressed <= at <= spoken)))
        return result
