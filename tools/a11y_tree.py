#!/usr/bin/python3
"""Prints what a screen reader sees of a running Talvora window over AT-SPI.

On a desktop where Talvora runs (and accessibility is on, as it is with Orca):

  tools/a11y_tree.py                      # the tree of every Talvora window
  tools/a11y_tree.py --keys "Right Down alt+c space"   # then type keys, with the events each sends

Headless, starting the program itself (Qt needs its accessibility switched on there):

  xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \\
      /usr/bin/python3 tools/a11y_tree.py --start build/talvora examples/default.osd --keys "Right Right"

Keys are xdotool key names. Exit status: 0 done, 2 no Talvora window found.
"""
import argparse
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import talvora_atspi as at  # noqa: E402  (needs the path above)


def talvora_windows(desktop, pid):
    for app in at.children(desktop):
        if pid is not None and at.safe(app.get_process_id) != pid:
            continue
        if pid is None and at.name(app).lower() != "talvora":
            continue
        for window in at.children(app):
            yield app, window


def start_program(program, diagram):
    """Starts Talvora with its accessibility on and its settings in a scratch folder."""
    scratch = tempfile.mkdtemp(prefix="talvora-a11y-")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               XDG_CONFIG_HOME=os.path.join(scratch, "config"), XDG_CACHE_HOME=os.path.join(scratch, "cache"),
               ALSOFT_DRIVERS="null", ALSOFT_LOGLEVEL="0")
    arguments = [program] + ([diagram] if diagram else [])
    return subprocess.Popen(arguments, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--start", nargs="+", metavar=("PROGRAM", "DIAGRAM"),
                        help="start PROGRAM (on DIAGRAM) first and look at it")
    parser.add_argument("--pid", type=int, help="the Talvora process to look at")
    parser.add_argument("--keys", default="", help="space-separated xdotool key names to type afterwards")
    parser.add_argument("--depth", type=int, default=30, help="deepest level of the tree printed")
    parser.add_argument("--no-tree", action="store_true", help="print only the key events")
    parser.add_argument("--timeout", type=float, default=15, help="seconds to wait for the window")
    parser.add_argument("--pause", type=float, default=0.25,
                        help="quiet seconds to wait after each key (more lets a screen reader catch up)")
    args = parser.parse_args()

    desktop = at.wait_for_registry(args.timeout)
    if desktop is None:
        print("the AT-SPI registry does not answer: is there an accessibility bus in this session?")
        return 2
    process = None
    pid = args.pid
    if args.start:
        process = start_program(args.start[0], args.start[1] if len(args.start) > 1 else None)
        pid = process.pid
    try:
        if pid is not None and at.find_application(pid, args.timeout) is None:
            print("process %d never appeared on the accessibility bus" % pid)
            return 2
        windows = []
        at.wait_until(lambda: windows.extend(w for _, w in talvora_windows(desktop, pid)
                                             if "showing" in at.states(w)) or windows, args.timeout)
        if not windows:
            print("no Talvora window; applications on the bus: %s" % [at.name(a) for a in at.children(desktop)])
            return 2
        if not args.no_tree:
            for window in windows:
                at.dump(window, sys.stdout, max_depth=args.depth)
        if args.keys:
            walk(windows[0], pid, args.keys.split(), args.pause)
    finally:
        if process is not None:
            process.terminate()
            process.wait(timeout=5)
    return 0


def walk(window, pid, keys, pause):
    log = at.EventLog()
    if pid is not None:
        at.focus_x_window(pid, at.name(window))
    log.settle(quiet=0.2)
    for key in keys:
        log.clear()
        at.press(key)
        log.settle(quiet=pause, cap=max(3, 2 * pause))
        print("key %s" % key)
        for event in log.events:
            print("  %s" % event)
    log.close()


if __name__ == "__main__":
    sys.exit(main())
