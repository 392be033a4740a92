#!/usr/bin/python3
"""Time from a key to Orca's speech, and the AT-SPI events each move sends, on a real diagram.

Run through tests/e2e/run_orca_test.sh (bench/orca_latency.sh does). Opens DIAGRAM under Orca
(headless, speech captured, no debug log), goes to the first child with children (Right),
(or the --start-keys given), then walks the node list with Down and Up, MOVES keys in all,
turning round at either end.
For each key it takes the time just before the key is typed and the time the first utterance
reached the speech module, and counts the AT-SPI events a screen reader listens to that
arrive until speech ends. Prints the median and the maximum latency, the events per move,
and exits 1 when the median is over the target.

    orca_latency.py --talvora TALVORA --diagram DIAGRAM [--moves 40] [--target 0.15] [--start-keys KEYS]
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import orca_session  # noqa: E402

SKIP = 77


class EventCounter:
    """Counts AT-SPI events by type, without asking their sources anything (asking would slow
    the program down like a second screen reader)."""

    def __init__(self, at):
        self.at = at
        self.types = []
        self.first = None  # time.time() of the first event since take()
        at.pyatspi.Registry.registerEventListener(self._count, *at.EVENT_TYPES)

    def _count(self, event):
        if event.type.startswith("object:state-changed") and not event.detail1:
            return
        self.types.append(event.type)
        if self.first is None:
            self.first = time.time()

    def take(self):
        self.first = None
        taken, self.types = self.types, []
        return taken


def wait_for_speech(session, at, mark, timeout):
    """The first utterance after `mark`, pumping AT-SPI events meanwhile; None after timeout."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        at.pump()
        said = session.since(mark)
        if said:
            return said[0]
        time.sleep(0.005)
    return None


def settle(session, at, quiet=0.4, cap=3.0):
    end = time.monotonic() + cap
    count = -1
    while time.monotonic() < end:
        now = session.mark()
        if now == count:
            return
        count = now
        at.pump(quiet)


def measure(session, at, moves, target, start_keys):
    counter = EventCounter(at)
    latencies, events, to_event, silent = [], [], [], 0
    key = "Down"
    for start_key in start_keys.split():
        mark = session.mark()
        session.press(start_key)
        wait_for_speech(session, at, mark, 5)
        settle(session, at)
    counter.take()
    while len(latencies) < moves:
        mark = session.mark()
        pressed = time.time()
        session.press(key)
        said = wait_for_speech(session, at, mark, 3)
        first_event = counter.first
        settle(session, at)
        counted = counter.take()
        if said is None:  # the end of the siblings: the error sound, nothing spoken
            silent += 1
            if silent > 2:
                print("no speech after %s twice in a row: cannot walk this diagram" % key)
                return 2
            key = "Up" if key == "Down" else "Down"
            continue
        silent = 0
        latencies.append(said.at - pressed)
        events.append(len(counted))
        if first_event is not None:
            to_event.append(first_event - pressed)
        print("%-5s %.3f s  %2d events  %r" % (key, said.at - pressed, len(counted), said.text))
    median = statistics.median(latencies)
    print("moves %d: key to speech median %.3f s, max %.3f s (target median < %.2f s); "
          "AT-SPI events per move median %g, max %d; key to the first event median %.3f s"
          % (len(latencies), median, max(latencies), target, statistics.median(events), max(events),
             statistics.median(to_event) if to_event else float("nan")))
    return 0 if median < target else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--talvora", required=True)
    parser.add_argument("--diagram", required=True)
    parser.add_argument("--moves", type=int, default=40)
    parser.add_argument("--target", type=float, default=0.15)
    parser.add_argument("--start-keys", default="Right",
                        help="keys that lead to the siblings walked (default: Right, the root's children)")
    args = parser.parse_args()
    scratch = tempfile.mkdtemp(prefix="talvora-latency-")
    session = None
    try:
        try:
            session = orca_session.OrcaSession(scratch)
        except orca_session.Unavailable as reason:
            print("SKIP: %s" % reason)
            return SKIP
        sys.path.insert(0, os.path.join(HERE, "..", "tools"))
        import talvora_atspi as at
        title = os.path.splitext(os.path.basename(args.diagram))[0]
        mark = session.mark()
        session.start_talvora(os.path.realpath(args.talvora), os.path.realpath(args.diagram), "", timeout=60)
        session.wait_for_quiet(0.8, 10)
        print("opened %s: %r" % (title, [u.text for u in session.since(mark)][:6]))
        return measure(session, at, args.moves, args.target, args.start_keys)
    finally:
        if session is not None:
            session.close()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
