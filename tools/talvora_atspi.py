"""Looking at a running Talvora the way a screen reader does, over AT-SPI.

Shared by tools/a11y_tree.py and the end-to-end test in tests/e2e. Needs the system
python (/usr/bin/python3) with pyatspi (Debian package python3-pyatspi), and must run in
the same D-Bus session and X display as the program.
"""
import subprocess
import time

import pyatspi
from gi.repository import GLib

# What a screen reader listens to when the user moves.
EVENT_TYPES = [
    "focus:",
    "object:state-changed:focused",
    "object:state-changed:selected",
    "object:text-changed",
    "object:text-caret-moved",
    "window:activate",
]

SHOWN_STATES = [
    "focused", "selected", "editable", "read_only", "multi_line", "active", "checked",
]


def pump(seconds=0.0):
    """Dispatches pending AT-SPI events for `seconds` (at least once)."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_until(predicate, timeout, interval=0.02):
    """Pumps events until predicate() is true; False when `timeout` seconds pass first."""
    end = time.monotonic() + timeout
    while True:
        pump()
        if safe(predicate, False):
            return True
        if time.monotonic() >= end:
            return False
        time.sleep(interval)


def safe(call, default=None):
    try:
        return call()
    except Exception:  # objects vanish, interfaces are missing, the bus hiccups
        return default


def role(acc):
    return safe(acc.getRoleName, "?")


def name(acc):
    return safe(lambda: acc.name, "")


def states(acc):
    found = safe(lambda: acc.getState().getStates(), []) or []
    return {pyatspi.stateToString(s).replace(" ", "_") for s in found}


def text(acc):
    """The whole text of an object with the Text interface, else None."""
    interface = safe(acc.queryText)
    if interface is None:
        return None
    return safe(lambda: interface.getText(0, -1), "")


def caret(acc):
    interface = safe(acc.queryText)
    return safe(lambda: interface.caretOffset, -1) if interface is not None else -1


def children(acc):
    count = safe(lambda: acc.childCount, 0) or 0
    found = []
    for i in range(count):
        child = safe(lambda i=i: acc.getChildAtIndex(i))
        if child is not None:
            found.append(child)
    return found


def descendants(acc, skip_roles=("menu bar",)):
    """Every object below `acc`, depth first, leaving out the subtrees of `skip_roles`."""
    for child in children(acc):
        yield child
        if role(child) not in skip_roles:
            yield from descendants(child, skip_roles)


def find(root, wanted_role, wanted_name=None, skip_roles=("menu bar",)):
    return [acc for acc in descendants(root, skip_roles)
            if role(acc) == wanted_role and (wanted_name is None or name(acc) == wanted_name)]


def selected_names(container):
    return [name(c) for c in children(container) if "selected" in states(c)]


def relations(acc):
    found = []
    for relation in safe(acc.getRelationSet, []) or []:
        kind = pyatspi.relationToString(relation.getRelationType()).replace(" ", "-")
        targets = [name(relation.getTarget(i)) for i in range(relation.getNTargets())]
        found.append((kind, targets))
    return found


def describe(acc, text_limit=60):
    """One line: role, name, the states a screen reader speaks, text and place in a list."""
    parts = ["[%s] %r" % (role(acc), name(acc))]
    shown = [s for s in SHOWN_STATES if s in states(acc)]
    if shown:
        parts.append(",".join(shown))
    if role(acc) in ("text", "entry", "password text", "paragraph"):
        content = text(acc) or ""
        content = content.replace("\n", "\\n")
        parts.append("text=%r%s caret=%d" % (content[:text_limit], "..." if len(content) > text_limit else "",
                                              caret(acc)))
    parent = safe(lambda: acc.parent)
    if parent is not None and role(parent) in ("list", "table", "tree", "tree table"):
        parts.append("item %d of %d in %r" % (safe(acc.getIndexInParent, -1) + 1,
                                              safe(lambda: parent.childCount, 0), name(parent)))
    return "  ".join(parts)


def dump(acc, out, depth=0, max_depth=30):
    out.write("  " * depth + describe(acc) + "\n")
    if depth < max_depth:
        for child in children(acc):
            dump(child, out, depth + 1, max_depth)


class Event:
    """An event as it arrived, with its source described at that moment (sources change)."""

    def __init__(self, event):
        self.type = event.type
        self.detail1 = event.detail1
        self.role = role(event.source)
        self.name = name(event.source)
        self.description = describe(event.source)
        parent = safe(lambda: event.source.parent)
        self.container = name(parent) if parent is not None else ""
        self.source = event.source

    def is_focus(self):
        return self.type.startswith("focus:") or (self.type == "object:state-changed:focused" and self.detail1)

    def is_selection(self):
        return self.type == "object:state-changed:selected" and self.detail1

    def __str__(self):
        return "%s %s" % (self.type, self.description)


class EventLog:
    """Records the events a screen reader would get, from registration until close()."""

    def __init__(self):
        self.events = []
        pyatspi.Registry.registerEventListener(self._record, *EVENT_TYPES)

    def _record(self, event):
        if event.type.startswith("object:state-changed") and not event.detail1:
            return  # a state being cleared is not announced
        self.events.append(Event(event))

    def clear(self):
        self.events = []

    def settle(self, quiet=0.1, cap=1.5):
        """Pumps until no event has arrived for `quiet` seconds (at most `cap` seconds)."""
        end = time.monotonic() + cap
        count = -1
        while time.monotonic() < end:
            if count == len(self.events):
                return
            count = len(self.events)
            pump(quiet)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._record, *EVENT_TYPES)


def wait_for_registry(timeout):
    """The AT-SPI desktop once the registry answers (it is started on demand); None if never."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = safe(lambda: pyatspi.Registry.getDesktop(0))
        if desktop is not None and safe(lambda: desktop.childCount, None) is not None:
            return desktop
        time.sleep(0.2)
    return None


def find_application(pid, timeout):
    """The AT-SPI application of process `pid`, once it has registered."""
    found = []

    def look():
        for app in children(pyatspi.Registry.getDesktop(0)):
            if safe(app.get_process_id) == pid:
                found.append(app)
                return True
        return False

    return found[0] if wait_until(look, timeout, interval=0.1) else None


def find_window(app, title_part, timeout, wanted_roles=("frame", "dialog")):
    found = []

    def look():
        for window in children(app):
            if role(window) in wanted_roles and title_part in name(window) and "showing" in states(window):
                found.append(window)
                return True
        return False

    return found[0] if wait_until(look, timeout, interval=0.05) else None


def focus_x_window(pid, title_part, timeout=5):
    """Gives the program's window the keyboard; without a window manager nothing else does."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        ids = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                              "--name", title_part], capture_output=True, text=True).stdout.split()
        if ids:
            subprocess.run(["xdotool", "windowfocus", "--sync", ids[0]], check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return True
        time.sleep(0.1)
    return False


def press(key):
    """Types one key (xdotool names: "Down", "alt+c", "KP_6", "ctrl+t")."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
