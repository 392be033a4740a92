#!/usr/bin/python3
"""End-to-end: the map grid and the on-screen tactile tablet as a screen reader reads them.

Run inside an X display and a D-Bus session (run_screenreader_test.sh provides both). Starts
TALVORA with the advanced commands on the devices fixture, opens the map of its diagram and
walks the grid with the arrow keys, checking each cell's name and its place in the grid;
then shows the tactile tablet, checks the grid buttons' names, presses one through its
accessible action, as a screen reader does, and reads the answer from the Result box.

Exit status: 0 passed, 1 failed, 77 skipped (no AT-SPI bus or no pyatspi).
"""
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
from screenreader_walk import SKIP, last_focus, open_accessibility, parse_arguments, press_and_wait, run_walk

at = None  # talvora_atspi, imported once the bus answers


def cell_position(cell):
    """(row, column) of a map cell: the grid is a list of nine cells to a line."""
    index = at.safe(cell.getIndexInParent, -1)
    return divmod(index, 9) if index >= 0 else None


def focused_cell(log, name, row, column):
    def check():
        focus = last_focus(log)
        if focus is None or (focus.role, focus.name, focus.container) != ("list item", name, "Map grid"):
            return "focus went to %s, not the cell %r" % (focus.description if focus else "nothing", name)
        position = cell_position(focus.source)
        if position != (row, column):
            return "the cell is entry %r of the grid, not %r" % (position, (row, column))
        return None
    return check


def walk_map(log, failures, app):
    press_and_wait(log, failures, "Right", "to the diagram",
                   lambda: None if at.find_window(app, "Zoo", 0.1, ("frame",)) else "no main window")
    press_and_wait(log, failures, "ctrl+m", "the map opens with the keyboard on its centre cell",
                   focused_cell(log, "Column 5, row 5", 4, 4))
    dialog = at.find_window(app, "Map of diagram", 2, ("dialog",))
    if not failures.check(dialog is not None, "a dialog named 'Map of diagram'"):
        return
    grids = at.find(dialog, "list", "Map grid")
    failures.check(len(grids) == 1 and len(at.children(grids[0])) == 81, "the map's grid is a list of 81 cells")
    for key in ("Up", "Up", "Up"):
        at.press(key)
    press_and_wait(log, failures, "Up", "the top of the middle column: empty", focused_cell(log, "Column 5, row 1", 0, 4))
    for key in ("Left", "Left", "Left"):
        at.press(key)
    press_and_wait(log, failures, "Left", "the top left cell: Cat, its row and column",
                   focused_cell(log, "Cat, column 1, row 1", 0, 0))
    boxes = at.find(dialog, "text", "Map of diagram")
    failures.check(len(boxes) == 1 and at.text(boxes[0]) == "Cat",
                   "the map's text box holds the cell's name: %r" % [at.text(b) for b in boxes])
    press_and_wait(log, failures, "Escape", "the map closed",
                   lambda: None if at.find_window(app, "Map of diagram", 0.1, ("dialog",)) is None
                   else "the map is still shown")


def walk_tablet(log, failures, app, frame):
    press_and_wait(log, failures, "Right", "to the first class",
                   lambda: None if any(at.name(c) == "Cat: Class" for c in at.find(frame, "list item"))
                   else "Cat is not listed")
    # The letter must reach the open menu, not the window the menu opens from.
    press_and_wait(log, failures, "alt+o", "the Options menu opens",
                   lambda: None if last_focus(log) is not None and last_focus(log).role == "menu item"
                   else "no menu item has the focus")
    press_and_wait(log, failures, "t", "the tactile tablet is shown",
                   lambda: None if at.find_window(app, "Tactile Tablet", 0.1) else "no 'Tactile Tablet' window")
    tablet = at.find_window(app, "Tactile Tablet", 2)
    if not failures.check(tablet is not None, "a window named 'Tactile Tablet'"):
        return
    buttons = [b for b in at.find(tablet, "push button") if at.name(b).startswith("Row ")]
    failures.check(len(buttons) == 100, "100 grid buttons named by row and column, not %d" % len(buttons))
    cell = at.find(tablet, "push button", "Row 0, column 1")
    if not failures.check(len(cell) == 1, "one button named 'Row 0, column 1'"):
        return
    print("press %s" % at.describe(cell[0]))
    log.clear()
    action = at.safe(cell[0].queryAction)
    failures.check(action is not None and at.safe(lambda: action.doAction(0), False), "the button can be pressed")

    def answered():
        focus = last_focus(log)
        if focus is None or (focus.role, focus.name) != ("text", "Result"):
            return "focus went to %s, not the Result box" % (focus.description if focus else "nothing")
        answer = at.text(focus.source) or ""
        if not answer.startswith("Connections between Cat: Class and Dog: Class\nDependency"):
            return "the Result box holds %r" % answer
        return None

    failures.check(at.wait_until(lambda: answered() is None, 10), "the answer: %s" % answered())
    focus = last_focus(log)
    if focus is not None:
        print("    focus: %s" % focus.description)


def main():
    args = parse_arguments()
    global at
    at = open_accessibility()
    if at is None:
        return SKIP

    def walk(log, failures, app, frame):
        walk_map(log, failures, app)
        walk_tablet(log, failures, app, frame)

    return run_walk(args.talvora, ["--advanced-commands", args.fixture], walk)


if __name__ == "__main__":
    sys.exit(main())
