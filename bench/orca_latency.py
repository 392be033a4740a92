#!/usr/bin/python3
"""Time from a key to Orca's speech, and the AT-SPI events each move sends, on a real diagram.

Run through tests/e2e/run_orca_test.sh (bench/orca_latency.sh does). Opens DIAGRAM under Orca
(headless, speech captured, no debug log), goes to the first child with children (Right),
(or the --start-keys given), then walks the node list with Down and Up, MOVES keys in all,
turning round at either end.
For each key it takes the time just before the key is typed and the time the first utterance
reached the speech module, and counts the AT-SPI events a screen reader listens to that
arrive until speech ends. Prints the median and the maximum latency, the events per move,
and exits 1 when the median is over the target. Then it walks QUESTIONS more moves with the
accessibility bus recorded (atspi_questions.py) and prints, per move, how many questions the
screen reader asked the program before it spoke, how long the program took to answer them,
and how many signals the program sent.

    orca_latency.py --talvora TALVORA --diagram DIAGRAM [--moves 40] [--target 0.15]
                    [--start-keys KEYS] [--questions 10]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import orca_session  # noqa: E402
import atspi_questions  # noqa: E402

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


class Walk:
    """Down and Up through the siblings, turning round at either end, one key per move."""

    def __init__(self, session, at):
        self.session, self.at, self.key = session, at, "Down"

    def move(self):
        """(time the key was typed, the first utterance after it) of the next move; None when
        neither direction speaks."""
        for _ in range(3):
            mark = self.session.mark()
            pressed = time.time()
            self.session.press(self.key)
            said = wait_for_speech(self.session, self.at, mark, 3)
            settle(self.session, self.at)
            if said is not None:
                return pressed, said
            # The end of the siblings: the error sound, nothing spoken.
            self.key = "Up" if self.key == "Down" else "Down"
        return None


def median_and_max(values, form):
    return (form + ", max " + form) % (statistics.median(values), max(values)) if values else "none"


def measure(session, at, moves, target, start_keys):
    counter = EventCounter(at)
    latencies, events, to_event = [], [], []
    for start_key in start_keys.split():
        mark = session.mark()
        session.press(start_key)
        wait_for_speech(session, at, mark, 5)
        settle(session, at)
    walk = Walk(session, at)
    counter.take()
    while len(latencies) < moves:
        moved = walk.move()
        first_event = counter.first
        counted = counter.take()
        if moved is None:
            print("no speech after Down or Up: cannot walk this diagram")
            return 2
        pressed, said = moved
        latencies.append(said.at - pressed)
        events.append(len(counted))
        if first_event is not None:
            to_event.append(first_event - pressed)
        print("%-5s %.3f s  %2d events  %r" % (walk.key, said.at - pressed, len(counted), said.text))
    median = statistics.median(latencies)
    print("moves %d: key to speech median %.3f s, max %.3f s (target median < %.2f s); "
          "AT-SPI events per move median %g, max %d; key to the first event median %.3f s"
          % (len(latencies), median, max(latencies), target, statistics.median(events), max(events),
             statistics.median(to_event) if to_event else float("nan")))
    return 0 if median < target else 1


def count_questions(session, at, moves, scratch):
    """Walks `moves` more moves recording the accessibility bus, and prints what the screen
    reader asked the program and what the program sent between each key and its speech."""
    try:
        counter = atspi_questions.QuestionCounter(session.pid, scratch)
    except (OSError, subprocess.SubprocessError) as reason:
        print("questions not counted: %s" % reason)
        return
    walk = Walk(session, at)
    for _ in range(moves):
        moved = walk.move()
        if moved is None:
            break
        counter.moved(moved[0], moved[1].at)
    counter.stop()
    found = counter.questions()
    print("moves %d with the bus recorded: questions to the program before the speech per move "
          "median %s; the program answering them %s in all; signals it sent per move %s"
          % (len(found), median_and_max([calls for calls, _, _ in found], "%g"),
             median_and_max([answering for _, answering, _ in found], "%.3f s"),
             median_and_max([sent for _, _, sent in found], "%g")))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--talvora", required=True)
    parser.add_argument("--diagram", required=True)
    parser.add_argument("--moves", type=int, default=40)
    parser.add_argument("--target", type=float, default=0.15)
    parser.add_argument("--questions", type=int, default=10,
                        help="moves walked afterwards with the bus recorded, counting the screen "
                             "reader's questions (0: none)")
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
        status = measure(session, at, args.moves, args.target, args.start_keys)
        if status != 2 and args.questions > 0:
            count_questions(session, at, args.questions, scratch)
        return status
    finally:
        if session is not None:
            session.close()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
