#!/usr/bin/python3
"""End-to-end: the graphical view's window as a screen reader reads it.

Run inside an X display and a D-Bus session (run_screenreader_test.sh provides both). Starts
TALVORA on the devices fixture, goes to its class diagram and opens View, Graphical view with
the keyboard: the "Display diagram" window must come to the front with the keyboard on the
picture, named "Display" and described by the picture's title. Escape must hide it and give
the keyboard back to the main window's current entry; a second use must bring it back.

Exit status: 0 passed, 1 failed, 77 skipped (no AT-SPI bus or no pyatspi).
"""
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
from screenreader_walk import SKIP, last_focus, open_accessibility, parse_arguments, press_and_wait, run_walk

at = None  # talvora_atspi, imported once the bus answers

DIAGRAM = "Animals: Class Diagram"


def focus_on(log, role, name, container=None):
    def check():
        focus = last_focus(log)
        if focus is None or (focus.role, focus.name) != (role, name) or (container and focus.container != container):
            return "focus went to %s, not the %s %r" % (focus.description if focus else "nothing", role, name)
        return None
    return check


def picture_in_front(log):
    """The display window active, the keyboard on the picture, and what the picture is."""
    def check():
        activations = [e for e in log.events if e.type == "window:activate"]
        if not activations or activations[-1].name != "Display diagram":
            return "the window activated is %r" % (activations[-1].name if activations else None)
        focus = last_focus(log)
        if focus is None or focus.name != "Display":
            return "focus went to %s, not the picture 'Display'" % (focus.description if focus else "nothing")
        description = at.safe(lambda: focus.source.description, "")
        if description != "2 nodes":
            return "the picture is described as %r, not '2 nodes'" % description
        return None
    return check


def open_graphical_view(log, failures):
    press_and_wait(log, failures, "alt+v", "the View menu opens",
                   lambda: None if last_focus(log) is not None and last_focus(log).role == "menu item"
                   else "no menu item has the focus")
    press_and_wait(log, failures, "g", "the graphical view comes to the front", picture_in_front(log))


def walk_display(log, failures, app, frame):
    press_and_wait(log, failures, "Right", "to the class diagram", focus_on(log, "list item", DIAGRAM))
    open_graphical_view(log, failures)
    dialog = at.find_window(app, "Display diagram", 2, ("dialog",))
    if not failures.check(dialog is not None, "a dialog named 'Display diagram'"):
        return
    failures.check(len(at.find(dialog, "push button", "OK")) == 1, "the window has an 'OK' button")
    failures.check(len(at.find(dialog, "label", "Display")) == 1, "the picture is labelled 'Display'")
    press_and_wait(log, failures, "ctrl+plus", "zooming in keeps the keyboard on the picture",
                   lambda: None if at.find_window(app, "Display diagram", 0.1, ("dialog",)) else "the window went away")
    press_and_wait(log, failures, "Escape", "the window hides and the keyboard is back on the diagram",
                   focus_on(log, "list item", DIAGRAM))
    failures.check(at.find_window(app, "Display diagram", 0.5, ("dialog",)) is None, "the window is hidden")
    open_graphical_view(log, failures)
    press_and_wait(log, failures, "Return", "OK, the default button, hides it again", focus_on(log, "list item", DIAGRAM))


def main():
    args = parse_arguments()
    global at
    at = open_accessibility()
    if at is None:
        return SKIP
    return run_walk(args.talvora, [args.fixture], walk_display)


if __name__ == "__main__":
    sys.exit(main())
