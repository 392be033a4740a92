#!/usr/bin/python3
"""End-to-end: what a screen reader receives from the real Talvora over AT-SPI.

Run inside an X display and a D-Bus session (run_screenreader_test.sh provides both with
xvfb-run and dbus-run-session). Starts TALVORA on the walk fixture, checks the names, roles
and texts of the main window's boxes, then types keys and checks after each that the focus
and the selection moved as they should and that the events a screen reader announces from
arrived. Prints, step by step, what a screen reader receives.

Exit status: 0 passed, 1 failed, 77 skipped (no AT-SPI bus or no pyatspi).
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

# libatspi aborts the whole process when there is no accessibility bus, so the bus is first
# tried in a child process, a few times, since it starts on demand.
BUS_PROBE = "import pyatspi; pyatspi.Registry.getDesktop(0).childCount"


def accessibility_bus_answers(attempts=5):
    for attempt in range(attempts):
        try:
            probe = subprocess.run([sys.executable, "-c", BUS_PROBE], capture_output=True, timeout=10)
            if probe.returncode == 0:
                return True
        except subprocess.TimeoutExpired:
            pass
        time.sleep(0.3 * (attempt + 1))
    return False


try:
    import pyatspi  # noqa: F401  (only to know it is there; the bus is probed before use)
except ImportError as error:  # pyatspi or its GLib bindings missing
    print("SKIP: cannot use AT-SPI from %s (%s); install python3-pyatspi" % (sys.executable, error))
    sys.exit(SKIP)
at = None  # talvora_atspi, imported once the bus answers

# The boxes of the main window: accessible name (the label's text without "&") and role.
BOXES = [
    ("Current node", "list"),
    ("Node Info", "text"),
    ("Connections", "list"),
    ("Connection Info", "text"),
    ("Annotation", "text"),
    ("Joystick", "text"),
]
ZOO = "Zoo: Model"
ANIMALS = "Animals: Class Diagram"
CAT = "Cat: Class"
DOG = "Dog: Class"
KEEPER = "Keeper: Class"


class Failures:
    def __init__(self):
        self.messages = []

    def check(self, condition, message):
        if not condition:
            self.messages.append(message)
            print("  FAIL: %s" % message)
        return condition


class Walk:
    """The running window, the event log and the checks made after each key."""

    def __init__(self, app, frame, log, failures):
        self.app = app
        self.frame = frame
        self.log = log
        self.failures = failures
        self.boxes = {}
        for box_name, box_role in BOXES:
            found = at.find(frame, box_role, box_name)
            self.boxes[box_name] = found[0] if len(found) == 1 else None

    # What the window shows now.
    def current_entry(self):
        nodes = self.boxes["Current node"]
        return at.selected_names(nodes) if nodes is not None else []

    def box_text(self, box_name):
        box = self.boxes[box_name]
        return (at.text(box) or "") if box is not None else ""

    def has_focus(self, box_name):
        box = self.boxes[box_name]
        return box is not None and "focused" in at.states(box)

    def last_focus(self):
        focus = [e for e in self.log.events if e.is_focus()]
        return focus[-1] if focus else None

    def announced(self, entry, container="Current node"):
        """A focus or selection event on the entry: what a screen reader speaks a move from."""
        return any((e.is_focus() or e.is_selection()) and e.name == entry and e.container == container
                   for e in self.log.events)

    def active_window(self):
        activations = [e for e in self.log.events if e.type == "window:activate"]
        return activations[-1] if activations else None

    # One key and the state it must lead to.
    def step(self, key, expectation, check, timeout=4):
        print("key %-10s %s" % (key, expectation))
        self.log.clear()
        at.press(key)
        problem = []

        def satisfied():
            problem[:] = [check()]
            return problem[0] is None

        done = at.wait_until(satisfied, timeout)
        self.log.settle()
        self.print_received()
        self.failures.check(done, "%s: %s" % (key, problem[0] if problem else "no answer"))

    def print_received(self):
        """The events as a screen reader gets them; text changes only by their final text."""
        texts = {}
        for event in self.log.events:
            if event.type.startswith("object:text-changed"):
                texts[event.name] = at.text(event.source)
            elif event.type == "object:text-caret-moved":
                continue
            elif event.type == "window:activate":
                print("    window activated: %r" % event.name)
            elif event.is_focus() and event.type.startswith("focus:"):
                print("    focus: %s" % event.description)
            elif event.is_selection() and event.role != "?":
                print("    selected: [%s] %r in %r" % (event.role, event.name, event.container))
        for box_name, content in texts.items():
            print("    text of %r now: %r" % (box_name, (content or "").replace("\n", "\\n")[:70]))


def moved_to(walk, entry):
    def check():
        if walk.current_entry() != [entry]:
            return "the node list selects %r, not %r" % (walk.current_entry(), entry)
        if not walk.announced(entry):
            return "no focus or selection event names %r" % entry
        return None
    return check


def all_of(*checks):
    def check():
        for one in checks:
            problem = one()
            if problem is not None:
                return problem
        return None
    return check


def focus_is(walk, wanted_role, wanted_name):
    def check():
        focus = walk.last_focus()
        if focus is None or (focus.role, focus.name) != (wanted_role, wanted_name):
            return "focus went to %s, not [%s] %r" % (focus.description if focus else "nothing",
                                                     wanted_role, wanted_name)
        return None
    return check


def focus_on_entry(walk, entry, container="Current node"):
    """The latest focus event is on the entry: a screen reader says which entry the list is at."""
    def check():
        focus = walk.last_focus()
        if focus is None or (focus.role, focus.name, focus.container) != ("list item", entry, container):
            return "the last focus event is on %s, not on the entry %r of %r" % (
                focus.description if focus else "nothing", entry, container)
        return None
    return check


def box_focused(walk, box_name):
    return lambda: None if walk.has_focus(box_name) else "%r does not have the focus" % box_name


def text_starts(walk, box_name, start):
    def check():
        content = walk.box_text(box_name)
        return None if content.startswith(start) else "%r holds %r, not %r..." % (box_name, content, start)
    return check


def window_active(walk, title_part, wanted_role):
    def check():
        window = walk.active_window()
        if window is None or window.role != wanted_role or title_part not in window.name:
            return "active window is %s, not a %s named %r" % (window.description if window else "unchanged",
                                                                wanted_role, title_part)
        return None
    return check


def check_window(walk, failures):
    """The boxes as a screen reader finds them before any key is typed."""
    print("main window %r" % at.name(walk.frame))
    for box_name, box_role in BOXES:
        box = walk.boxes[box_name]
        if not failures.check(box is not None, "exactly one [%s] named %r" % (box_role, box_name)):
            continue
        labels = [label for label in at.find(walk.frame, "label", box_name)
                  if ("label-for", [box_name]) in at.relations(label)]
        failures.check(len(labels) == 1, "the label %r is the label of %r" % (box_name, box_name))
        print("  %s" % at.describe(box))
    for box_name in ("Node Info", "Connection Info"):
        box = walk.boxes[box_name]
        if box is not None:
            failures.check({"read_only", "multi_line"} <= at.states(box), "%r is read-only and multi-line" % box_name)
    annotation = walk.boxes["Annotation"]
    if annotation is not None:
        failures.check({"editable", "multi_line"} <= at.states(annotation), "the annotation is editable")
    failures.check(walk.current_entry() == [ZOO], "the node list selects the root: %r" % walk.current_entry())
    failures.check(walk.box_text("Annotation").startswith("Animals and the people who keep them."),
                   "the root's annotation is exposed: %r" % walk.box_text("Annotation"))
    failures.check(walk.box_text("Node Info") == "", "the root has no node info")
    connections = walk.boxes["Connections"]
    if connections is not None:
        entries = [at.name(c) for c in at.children(connections)]
        failures.check(entries == ["No connections"], "the root lists 'No connections': %r" % entries)


def walk_through(walk):
    step = walk.step
    step("Right", "first child", moved_to(walk, ANIMALS))
    step("Right", "first child: node info and annotation follow",
         all_of(moved_to(walk, CAT), text_starts(walk, "Node Info", "private Attribute lives : Integer"),
                text_starts(walk, "Annotation", "Sleeps all day.")))
    # xdotool's KP_6 reaches Qt as keypad 6 whatever the Num Lock state; KP_Right does only
    # with Num Lock on. Switching it on makes both the keypad digits the program expects.
    at.press("Num_Lock")
    # A move by direction names the entry with its way, until the next move.
    step("KP_6", "east, to the connected class",
         all_of(moved_to(walk, "east: " + DOG), text_starts(walk, "Node Info", "public")))
    step("Down", "next sibling", moved_to(walk, KEEPER))
    step("KP_8", "north, to the connected class", moved_to(walk, "north: " + CAT))
    step("alt+c", "into the connections: the first exit and its information",
         all_of(box_focused(walk, "Connections"), focus_on_entry(walk, "Dependency Dog", "Connections"),
                text_starts(walk, "Connection Info", "Dependency")))
    step("space", "follow the selected connection: the keyboard goes to the node arrived at",
         all_of(moved_to(walk, DOG), box_focused(walk, "Current node"), focus_on_entry(walk, DOG)))
    step("alt+c", "back into the connections", box_focused(walk, "Connections"))
    step("alt+n", "back to the node list, at the current node",
         all_of(box_focused(walk, "Current node"), focus_on_entry(walk, DOG)))
    step("alt+a", "into the annotation", focus_is(walk, "text", "Annotation"))
    step("KP_4", "west from the annotation box: the window sees the key first",
         all_of(moved_to(walk, CAT), box_focused(walk, "Annotation")))
    step("Escape", "the focus back to the node list", all_of(box_focused(walk, "Current node"),
                                                              focus_on_entry(walk, CAT)))

    contents = {}

    def text_view_open():
        problem = all_of(window_active(walk, "Contents", "dialog"), focus_is(walk, "text", "Contents"))()
        if problem is not None:
            return problem
        box = walk.last_focus().source
        contents["box"] = box
        whole = at.text(box) or ""
        heading = whole.find("[%s]" % CAT) if walk.current_entry() == [CAT] else -2
        if heading < 0 or at.caret(box) != heading:
            return "the caret is at %d, not at the current node's heading (%d)" % (at.caret(box), heading)
        return None

    step("ctrl+t", "the text view, at the current node's heading", text_view_open)

    def caret_on(line_text):
        def check():
            box = contents.get("box")
            whole = (at.text(box) or "") if box is not None else ""
            start = whole.find(line_text)
            return None if start >= 0 and at.caret(box) == start else \
                "the caret is at %d, not at %r (%d)" % (at.caret(box), line_text, start)
        return check

    if contents:
        step("Down", "the Parent line", caret_on("Parent: Animals"))
        step("Return", "follows it to the parent's heading", caret_on("[%s]" % ANIMALS))
        step("Escape", "OK: the main window at that node, with the keyboard",
             all_of(window_active(walk, "Zoo", "frame"), moved_to(walk, ANIMALS), focus_on_entry(walk, ANIMALS)))

    step("ctrl+f", "the Find dialog, its search box named",
         all_of(window_active(walk, "Find", "dialog"),
                lambda: None if walk.last_focus() and walk.last_focus().role == "text" and walk.last_focus().name
                else "the focus is not on a named text box"))
    step("Escape", "Find closed: the keyboard is back in the main window",
         all_of(window_active(walk, "Zoo", "frame"), focus_on_entry(walk, ANIMALS)))

    # The letter must reach the open menu, not the window the menu opens from.
    step("alt+v", "the View menu opens at its first item", focus_is(walk, "menu item", "Text view"))
    step("s", "the item-type dialog, its list named",
         all_of(window_active(walk, "Show items by type", "dialog"),
                lambda: None if walk.last_focus() and walk.last_focus().name in ("Types of item", "Class",
                                                                                 "Class Diagram", "Model")
                else "the focus is not in the 'Types of item' list"))
    step("Escape", "the dialog closed: the keyboard is back in the main window",
         all_of(window_active(walk, "Zoo", "frame"), focus_on_entry(walk, ANIMALS)))
    step("ctrl+Home", "to the root", moved_to(walk, ZOO))


def open_accessibility():
    """talvora_atspi once the bus and its registry answer (also kept as this module's `at`);
    None when they do not, and the test is to be skipped."""
    global at
    if not accessibility_bus_answers():
        print("SKIP: the AT-SPI bus did not start in this D-Bus session")
        return None
    import talvora_atspi
    at = talvora_atspi
    if at.wait_for_registry(10) is None:
        print("SKIP: the AT-SPI registry did not start on the session bus")
        return None
    return at


def start_program(talvora, arguments):
    """Talvora with its own settings and scratch folders, the sound off and accessibility on;
    returns the process and its log (an open file), or None when it cannot start."""
    scratch = tempfile.mkdtemp(prefix="talvora-e2e-")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               XDG_CONFIG_HOME=os.path.join(scratch, "config"), XDG_CACHE_HOME=os.path.join(scratch, "cache"),
               ALSOFT_DRIVERS="null", ALSOFT_LOGLEVEL="0")
    program_log = open(os.path.join(scratch, "talvora.log"), "w+")
    try:
        process = subprocess.Popen([talvora] + arguments, env=env, stdout=program_log, stderr=program_log)
    except OSError as error:
        print("FAIL: cannot start %s: %s" % (talvora, error))
        return None
    return process, program_log


def stop_program(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()


def last_focus(log):
    """The last focus event in the log, or None."""
    focus = [e for e in log.events if e.is_focus()]
    return focus[-1] if focus else None


def press_and_wait(log, failures, key, expectation, check, timeout=10):
    """Types the key and waits until check() returns None (it returns what is wrong until then)."""
    print("key %-10s %s" % (key, expectation))
    log.clear()
    at.press(key)
    problem = [None]

    def satisfied():
        problem[0] = check()
        return problem[0] is None

    failures.check(at.wait_until(satisfied, timeout), "%s: %s" % (key, problem[0]))
    focus = last_focus(log)
    if focus is not None:
        print("    focus: %s" % focus.description)


def run_walk(talvora, arguments, walk, title="Zoo"):
    """Starts TALVORA with `arguments`, waits for its window on the fixture's model (`title`),
    gives it the keyboard and runs walk(log, failures, app, frame); returns the exit status. The
    accessibility bus must be open (open_accessibility)."""
    started = start_program(talvora, arguments)
    if started is None:
        return 1
    process, program_log = started
    failures = Failures()
    try:
        app = at.find_application(process.pid, 20)
        frame = at.find_window(app, title, 20, ("frame",)) if app is not None else None
        if frame is None:
            program_log.seek(0)
            print("FAIL: the Talvora window with the fixture never appeared\n%s" % program_log.read()[-2000:])
            return 1
        log = at.EventLog()
        failures.check(at.focus_x_window(process.pid, title), "the X window can be given the focus")
        at.pump(0.5)
        walk(log, failures, app, frame)
        log.close()
        failures.check(process.poll() is None, "Talvora is still running after the walk")
    finally:
        stop_program(process)
    return report(failures)


def report(failures):
    if failures.messages:
        print("%d check(s) failed:\n  %s" % (len(failures.messages), "\n  ".join(failures.messages)))
        return 1
    print("all checks passed")
    return 0


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--talvora", required=True)
    parser.add_argument("--fixture", required=True)
    parser.add_argument("--started", help="file to create once the display and the session are up")
    args = parser.parse_args()
    if args.started:
        open(args.started, "w").close()
    return args


def main():
    args = parse_arguments()
    if open_accessibility() is None:
        return SKIP
    started = start_program(args.talvora, [args.fixture])
    if started is None:
        return 1
    process, program_log = started
    failures = Failures()
    try:
        app = at.find_application(process.pid, 20)
        frame = at.find_window(app, "", 20, ("frame",)) if app is not None else None
        if frame is None or "Zoo" not in at.name(frame):
            program_log.seek(0)
            print("FAIL: %s\n%s" % ("the Talvora window never appeared on the accessibility bus" if frame is None
                                    else "the fixture did not open: the window is %r" % at.name(frame),
                                    program_log.read()[-2000:]))
            return 1
        log = at.EventLog()
        failures.check(at.focus_x_window(process.pid, "Zoo"), "the X window can be given the focus")
        walk = Walk(app, frame, log, failures)
        at.wait_until(lambda: focus_on_entry(walk, ZOO)() is None, 3)
        check_window(walk, failures)
        failures.check(walk.has_focus("Current node"), "the node list has the focus at start")
        failures.check(focus_on_entry(walk, ZOO)() is None, "the start announces the root's entry")
        walk_through(walk)
        log.close()
        failures.check(process.poll() is None, "Talvora is still running after the walk")
    finally:
        stop_program(process)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
