"""Starts Orca for one test session beside any other Orca of the same user.

Orca refuses to start while another process of the user is named "orca" (any session, any
display), so tests running at the same time, or a developer's own Orca, would stop each other.
Each test session has its own X display, D-Bus session and home, so this launcher runs Orca's
own start-up code with that check left out and names the process "orca-session", which other
Orcas do not count.

With TALVORA_ORCA_SPEECH_LOG=FILE, every utterance Orca speaks is appended to FILE (a record
separator, the time, a space, the text) at the moment Orca hands it to its speech server, and
is not passed on: a speech service drops what is still queued when a later key interrupts, and
under load keys reach Orca late, so what Orca said is taken from Orca itself.
    /usr/bin/python3 orca_launcher.py ORCA_ARGUMENTS...
"""
import ctypes
import os
import shutil
import sys
import time

PROCESS_NAME = b"orca-session"


def name_process(name):
    sys.argv[0] = name
    try:
        libc = ctypes.CDLL("libc.so.6")
        libc.prctl(15, ctypes.create_string_buffer(PROCESS_NAME), 0, 0, 0)  # PR_SET_NAME
    except OSError:
        pass


def record_speech(path):
    from orca import speech

    def spoken(text, acss, interrupt):
        with open(path, "a", encoding="utf-8") as log:
            log.write("\x1e%.6f %s\n" % (time.time(), text))

    speech._speak = spoken


def main():
    program = shutil.which("orca")
    if program is None:
        print("orca is not installed", file=sys.stderr)
        return 1
    with open(program, encoding="utf-8") as source:
        code = compile(source.read(), program, "exec")
    scope = {"__name__": "orca_session_launcher", "__file__": program}
    sys.argv[0] = program
    exec(code, scope)  # defines Orca's functions; its main() runs only below
    scope["otherOrcas"] = lambda: []
    scope["setProcessName"] = name_process
    if os.environ.get("TALVORA_ORCA_SPEECH_LOG"):
        record_speech(os.environ["TALVORA_ORCA_SPEECH_LOG"])
    return scope["main"]()


if __name__ == "__main__":
    sys.exit(main())
