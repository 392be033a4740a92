#!/usr/bin/python3
"""End-to-end: Insert node and Add connection by keyboard alone, as a screen reader follows them.

Run inside an X display and a D-Bus session (run_screenreader_test.sh provides both). Starts
TALVORA with the advanced commands on the editing fixture; opens Edit, Insert node with its
access keys, types a name, picks a type and presses Enter; goes to the new node, opens Edit,
Add connection, picks the first type and the first node it may lead to, and presses Enter;
reads the new connection in the Connections list and takes it back with Ctrl+Z. Each step
checks where the focus went and what it is called.

Exit status: 0 passed, 1 failed, 77 skipped (no AT-SPI bus or no pyatspi).
"""
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
from screenreader_walk import SKIP, Walk, all_of, focus_is, focus_on_entry, open_accessibility, parse_arguments, \
    run_walk

import screenreader_walk

SHOP = "Shop: Model"
CLASSES = "Orders: Class Diagram"
INVOICE = "Invoice: Class"


def menu_item_focused(walk):
    def check():
        focus = walk.last_focus()
        return None if focus is not None and focus.role == "menu item" else "no menu item has the focus"
    return check


def connections_are(walk, wanted):
    def check():
        box = walk.boxes["Connections"]
        entries = [screenreader_walk.at.name(c) for c in screenreader_walk.at.children(box)] if box else []
        return None if entries == wanted else "Connections lists %r, not %r" % (entries, wanted)
    return check


def type_text(text):
    subprocess.run(["xdotool", "type", "--clearmodifiers", "--delay", "30", text], check=True)


def insert_invoice(walk):
    step = walk.step
    step("alt+e", "the Edit menu opens", menu_item_focused(walk))
    step("i", "Insert node opens with the keyboard in the name box", focus_is(walk, "text", "Node name"))
    step("Escape", "Escape cancels: back on the root", focus_on_entry(walk, SHOP))
    step("alt+e", "the Edit menu opens again", menu_item_focused(walk))
    step("i", "Insert node again", focus_is(walk, "text", "Node name"))
    print("type Invoice")
    type_text("Invoice")
    step("alt+t", "to the type list, on its prompt", focus_on_entry(walk, "Select a node type...", "Node type"))
    step("Down", "the first type", focus_on_entry(walk, "Actor", "Node type"))
    step("Down", "Class", focus_on_entry(walk, "Class", "Node type"))
    step("Return", "inserted: the keyboard is back on the root", focus_on_entry(walk, SHOP))
    step("Right", "the first child", focus_on_entry(walk, CLASSES))
    step("Down", "the new node is the root's last child", focus_on_entry(walk, INVOICE))


def connect_invoice(walk):
    step = walk.step
    step("alt+e", "the Edit menu opens", menu_item_focused(walk))
    step("a", "Add connection opens on its first type", focus_on_entry(walk, "Association", "Connection type"))
    step("alt+t", "the nodes an association may lead to", focus_on_entry(walk, "Customer: Class", "Connect to"))
    step("Return", "added: the keyboard is back on Invoice",
         all_of(focus_on_entry(walk, INVOICE), connections_are(walk, ["Association -  Customer"])))
    step("alt+c", "the new connection in the Connections list",
         focus_on_entry(walk, "Association -  Customer", "Connections"))
    step("ctrl+z", "Undo takes the connection back", connections_are(walk, ["No connections"]))


def main():
    args = parse_arguments()
    if open_accessibility() is None:
        return SKIP

    def walk(log, failures, app, frame):
        edits = Walk(app, frame, log, failures)
        insert_invoice(edits)
        connect_invoice(edits)

    return run_walk(args.talvora, ["--advanced-commands", args.fixture], walk, title="Shop")


if __name__ == "__main__":
    sys.exit(main())
