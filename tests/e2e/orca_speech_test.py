#!/usr/bin/python3
"""End-to-end: what Orca says while the real Talvora is used with the keyboard alone.

Run through run_orca_test.sh (an X display, a D-Bus session, Orca with its speech captured).
Each step types keys and waits for what must be spoken; a step fails when it is not spoken
in time. Prints every step with what was said.

    orca_speech_test.py --talvora TALVORA --fixtures DIR
Exit status: 0 passed, 1 failed, 77 skipped (Orca cannot start here).
"""
import argparse
import os
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_session  # noqa: E402  (needs the path above)

SKIP = 77
OPENS = int(os.environ.get("ORCA_TEST_OPENS", "10"))  # opens in a row, each of which must be spoken
KEEP_DEBUG = os.environ.get("ORCA_TEST_DEBUG_COPY")  # a file to copy Orca's debug log to


def said_window(title, role):
    def matches(said):
        return title in said and role in said
    matches.__doc__ = "%s ... %s" % (title, role)
    return matches


class Walk:
    def __init__(self, session):
        self.session = session
        self.failures = []

    def step(self, keys, expectation, *wanted, timeout=10, unsaid=None, once=None):
        """Types `keys` (space-separated) and waits for each of `wanted` to be said, in order.
        A wanted item is a piece of text or a predicate on an utterance's text. `unsaid` is a
        text that must not be said until the speech has ended; `once`, one that must be said
        in one utterance only."""
        mark = self.session.mark()
        started = time.monotonic()
        for key in keys.split():
            self.session.press(key)
        missing = None
        start = mark
        for one in wanted:
            said = self.session.wait_for(one, start, timeout)
            if said is None:
                missing = one
                break
            start = said.index + 1
        self.session.wait_for_quiet(0.2, 3)
        heard = [u.text for u in self.session.since(mark)]
        print("%-24s %s (%.1f s)\n    said %r" % (keys, expectation, time.monotonic() - started, heard))
        if missing is None and unsaid is not None and any(unsaid in text for text in heard):
            message = "%s (%s): %r was said: %r" % (keys, expectation, unsaid, heard)
            print("  FAIL: " + message)
            self.failures.append(message)
            return False
        if missing is None and once is not None and sum(once in text for text in heard) > 1:
            message = "%s (%s): %r was said more than once: %r" % (keys, expectation, once, heard)
            print("  FAIL: " + message)
            self.failures.append(message)
            return False
        if missing is not None:
            description = missing if isinstance(missing, str) else missing.__doc__
            message = "%s (%s): %r was not said; Orca said %r" % (keys, expectation, description, heard)
            print("  FAIL: " + message)
            self.failures.append(message)
            return False
        return True


def open_file(walk, path, root, first_move):
    """File, Open with the path typed, then a move: both must be spoken. Orca names the window
    too, unless it has already taken the window for active while catching up with the keys
    typed into the dialog (under load); so only the root's entry is required."""
    session = walk.session
    if not walk.step("ctrl+o", "the Open dialog", said_window("Open", "dialog")):
        session.press("Escape")
        return False
    session.type_text(os.path.basename(path))
    return (walk.step("Return", "the diagram's root is spoken", root, timeout=15)
            and walk.step("Right", "a move after the open is spoken", first_move))


def run(session, talvora, fixtures, scratch):
    walk = Walk(session)
    # Typed into the Open dialog, which starts in the program's working folder: short names.
    zoo = os.path.join(scratch, "z.osd")
    garden = os.path.join(scratch, "g.osd")
    shutil.copy(os.path.join(fixtures, "walk.osd"), zoo)
    shutil.copy(os.path.join(fixtures, "garden.osd"), garden)

    mark = session.mark()
    try:
        session.start_talvora(talvora, zoo, "Zoo", cwd=scratch)
    except RuntimeError as error:
        print("FAIL: %s\n%s" % (error, session.talvora_output()))
        return 1
    start = session.wait_for("Zoo: Model", mark, 10)
    session.wait_for_quiet(0.5, 5)
    print("start: said %r" % [u.text for u in session.since(mark)])
    if start is None:
        walk.failures.append("the start does not speak the root's entry \"Zoo: Model\"")

    walk.step("Right", "a move to the first child", "Animals: Class Diagram")
    walk.step("Right", "into the class diagram: its first class and the hint of its note",
              "Cat: Class", "has a note")
    walk.step("ctrl+shift+Right", "a compass move east says the direction with the node, once",
              "east: Dog: Class", once="Dog: Class")
    walk.step("ctrl+b", "the bookmark is confirmed", orca_session.announced("Bookmark 1: Dog: Class"))
    walk.step("alt+c", "into the connections", "Association Cat")
    walk.step("space", "Space follows the connection: the node is spoken", "Cat: Class")
    walk.step("alt+n Down", "Alt+N then Down moves in the node list, not in the connections", "Dog: Class")

    # Down only once Orca has read the text box: a caret move before that is not spoken.
    walk.step("ctrl+t", "the text view opens, in its text", said_window("Contents", "dialog"), "read only text")
    walk.step("Down", "the caret goes to the parent line", "Parent: Animals")
    walk.step("Return", "the jump is spoken: the line the caret lands on",
              orca_session.announced("[Animals: Class Diagram]"))
    walk.step("Escape", "back in the main window at the node the text view was at", "Animals: Class Diagram")
    walk.step("alt+o", "the Options menu, at its first item", "Sounds")
    walk.step("n", "Say when a node has a note: unticked; back in the node list", "Animals: Class Diagram")
    walk.step("Right", "the note is no longer hinted at", "Cat: Class", unsaid="has a note")
    walk.step("alt+o", "the Options menu again", "Sounds")
    walk.step("n", "the hint ticked again", "Cat: Class", "has a note")

    for attempt in range(OPENS):
        path, root, move = ((garden, "Garden: Model", "Beds: Class Diagram") if attempt % 2 == 0
                            else (zoo, "Zoo: Model", "Animals: Class Diagram"))
        if not open_file(walk, path, root, move):
            walk.failures.append("open %d of %d in a row went deaf" % (attempt + 1, OPENS))
            break

    return session.verdict(walk.failures)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--talvora", required=True)
    parser.add_argument("--fixtures", required=True)
    args = parser.parse_args()
    scratch = tempfile.mkdtemp(prefix="talvora-orca-")
    session = None
    try:
        try:
            session = orca_session.OrcaSession(scratch, debug=bool(KEEP_DEBUG))
        except orca_session.Unavailable as reason:
            print("SKIP: %s" % reason)
            return SKIP
        return run(session, os.path.realpath(args.talvora), os.path.realpath(args.fixtures), scratch)
    finally:
        if session is not None:
            session.close()
            if KEEP_DEBUG and os.path.exists(session.debug_file):
                shutil.copy(session.debug_file, KEEP_DEBUG)
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
