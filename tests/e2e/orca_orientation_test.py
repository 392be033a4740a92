#!/usr/bin/python3
"""End-to-end: what Orca says of the orientation aids in the real Talvora.

Run through run_orca_test.sh (an X display, a D-Bus session, Orca with its speech captured).
Opens the shop diagram and checks that Orca speaks the summary said on opening, the answer of
Where am I (Ctrl+Shift+W) and the direction announced after a compass move, each as the text
alone (not "notification" and the text).

    orca_orientation_test.py --talvora TALVORA --diagram SHOP.osd
Exit status: 0 passed, 1 failed, 77 skipped (Orca or its harness cannot start here).
"""
import argparse
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import orca_session  # noqa: E402  (needs the path above)

SKIP = 77


def announced(text):
    """An announcement as Orca speaks it: the text alone, with no "notification" before it."""
    def matches(said):
        return said.startswith(text)
    matches.__doc__ = "%s..." % text
    return matches


def run(session, talvora, diagram):
    failures = []

    def expect(keys, what, wanted, timeout=15):
        mark = session.mark()
        for key in keys.split():
            session.press(key)
        said = session.wait_for(wanted, mark, timeout)
        session.wait_for_quiet(0.3, 3)
        heard = [u.text for u in session.since(mark)]
        print("%-16s %s\n    said %r" % (keys or "(open)", what, heard))
        if said is None:
            failures.append("%s: %r was not said; Orca said %r" % (what, wanted.__doc__, heard))

    mark = session.mark()
    session.start_talvora(talvora, diagram, "Shop")
    summary = announced("Shop, Model: 1 Class Diagram, 4 Class, 3 Package, 1 Association, 1 Model; "
                        "connections: 1 Dependency, 2 Association, 1 Composition")
    said = session.wait_for(summary, mark, 20)
    print("(open)           the summary\n    said %r" % [u.text for u in session.since(mark)])
    if said is None:
        failures.append("the summary on opening was not said")
    elif not any("frame" in u.text for u in session.since(mark) if u.index < said.index):
        # Said before the window was, the window's own speech would cut it off.
        failures.append("the summary came before the window was read")
    session.wait_for_quiet(0.5, 5)

    # Down to the customer, then where am I.
    for key in ("Right", "Right"):
        session.press(key)
    session.wait_for("Customer: Class", mark, 15)
    session.wait_for_quiet(0.5, 5)
    expect("ctrl+shift+w", "where am I",
           announced("Customer, Class, in Orders, Class Diagram, in Shop, Model. 1 of 4. Children: 0, connections: 2"))
    expect("ctrl+shift+Right", "the move's direction", announced("east: Order: Class"))
    return session.verdict(failures)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--talvora", required=True)
    parser.add_argument("--diagram", required=True)
    args = parser.parse_args()
    scratch = tempfile.mkdtemp(prefix="talvora-orca-orientation-")
    session = None
    try:
        try:
            session = orca_session.OrcaSession(scratch)
        except orca_session.Unavailable as reason:
            print("SKIP: %s" % reason)
            return SKIP
        return run(session, os.path.realpath(args.talvora), os.path.realpath(args.diagram))
    finally:
        if session is not None:
            session.close()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
