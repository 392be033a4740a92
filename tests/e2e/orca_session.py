"""What the Orca screen reader says while a real Talvora is used, for tests and benchmarks.

Run inside an X display and a D-Bus session (run_orca_test.sh gives both). An OrcaSession
starts Orca (through orca_launcher.py) in a private home. What Orca says is recorded by Orca
itself, with the time it said it; the program's own voice goes to a speech-dispatcher whose
only output module is a capture that records each text with the time it arrived. Both are
read as one list of utterances in time order. The session then starts Talvora, types keys
with xdotool and waits on what is spoken, never on sleeps.

    session = OrcaSession(scratch)          # raises Unavailable when Orca cannot start
    session.start_talvora(program, diagram) # waits for Orca to speak the window
    mark = session.mark()
    session.press("Down")
    said = session.wait_for(lambda text: "Dog" in text, since=mark)  # Utterance or None
    session.close()
"""
import json
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

RECORD = "\x1e"  # starts each utterance in the capture file; utterances may hold line breaks

# Orca's settings for the session. Key echo is off so that speech is only what the keys
# make the program (and Orca) say; everything else is Orca's default (desktop layout).
ORCA_SETTINGS = {"enableKeyEcho": False, "keyboardLayout": 1, "enableTutorialMessages": False}


def announced(text):
    """An announcement: Orca speaks it as "notification <text>.", the program's own voice as
    "<text>" (when it speaks for itself)."""
    def matches(said):
        return said.startswith(text) or said.startswith("notification " + text)
    matches.__doc__ = "[notification] %s..." % text
    return matches


class Unavailable(Exception):
    """Orca or its speech cannot start here: the caller skips, with this message."""


class Utterance:
    def __init__(self, at, text, index):
        self.at = at        # time.time() when the speech module received it
        self.text = text
        self.index = index  # its place among everything said in the session

    def __repr__(self):
        return "%.3f %r" % (self.at, self.text)


def _write(path, content, mode=0o644):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(content)
    os.chmod(path, mode)


class OrcaSession:
    def __init__(self, scratch, orca_settings=None, start_timeout=60, debug=False):
        """`debug` keeps Orca's debug log (orca.debug in `scratch`); it makes Orca slower."""
        self.scratch = scratch
        self.home = os.path.join(scratch, "home")
        self.orca_file = os.path.join(scratch, "orca-spoken.txt")
        self.voice_file = os.path.join(scratch, "voice-spoken.txt")
        self.debug_file = os.path.join(scratch, "orca.debug")
        self.talvora = None
        self.talvora_log = None
        self.pid = None
        _write(self.orca_file, "")
        _write(self.voice_file, "")
        self._prepare_home(dict(ORCA_SETTINGS, **(orca_settings or {})))
        self.env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"))
        # A runtime folder of its own: speech-dispatcher's socket lives there, and other tests
        # running at the same time have their own daemons.
        self.env["XDG_RUNTIME_DIR"] = os.path.join(scratch, "runtime")
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.env.pop("SPEECHD_ADDRESS", None)
        orca_env = dict(self.env, TALVORA_ORCA_SPEECH_LOG=self.orca_file)
        orca_log = open(os.path.join(scratch, "orca.log"), "w")
        try:
            self.orca = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "orca_launcher.py"),
                                          "-u", os.path.join(self.home, "orca")]
                                         + (["--debug-file", self.debug_file] if debug else []),
                                         env=orca_env, stdout=orca_log, stderr=orca_log)
        except OSError as error:
            raise Unavailable("cannot run orca: %s" % error)
        end = time.monotonic() + start_timeout
        while self.wait_for(lambda text: text.startswith("Screen reader on"), timeout=0.5) is None:
            if self.orca.poll() is not None or time.monotonic() >= end:
                reason = ("Orca ended at start with status %s" % self.orca.returncode
                          if self.orca.poll() is not None else
                          "Orca did not say \"Screen reader on\" within %d s" % start_timeout)
                self.close()
                orca_log.flush()
                with open(orca_log.name, errors="replace") as written:
                    raise Unavailable("%s: %s" % (reason, written.read()[-600:].strip()))

    def _prepare_home(self, settings):
        speechd = os.path.join(self.home, ".config", "speech-dispatcher")
        capture = os.path.join(speechd, "capture.sh")
        # The module hands the text over single-quoted for the shell; the script keeps it whole.
        _write(capture, "#!/bin/sh\nprintf '%s%%s %%s\\n' \"$(date +%%s.%%N)\" \"$1\" >> '%s'\n"
               % (RECORD, self.voice_file), 0o755)
        _write(os.path.join(speechd, "speechd.conf"),
               'AudioOutputMethod "alsa"\n'
               'AddModule "capture" "sd_generic" "capture.conf"\n'
               'DefaultModule capture\n')
        _write(os.path.join(speechd, "modules", "capture.conf"),
               "GenericExecuteSynth \"%s \\'$DATA\\'\"\n"
               'AddVoice "en" "MALE1" "en"\n'
               'GenericLanguage "en" "en" "utf-8"\n' % capture)
        # No sound server: a null device keeps the daemon from waiting for one when it exits.
        _write(os.path.join(self.home, ".asoundrc"), "pcm.!default { type null }\n")
        profile = ["Default", "default"]
        general = dict(settings, activeProfile=profile, startingProfile=profile, profile=profile)
        _write(os.path.join(self.home, "orca", "user-settings.conf"), json.dumps({
            "general": general,
            "profiles": {"default": dict(settings, profile=profile, pronunciations={}, keybindings={})},
            "pronunciations": {}, "keybindings": {}}))

    # What was said.
    def spoken(self):
        """Every utterance so far, Orca's and the program's own voice's, in time order."""
        records = []
        for path in (self.orca_file, self.voice_file):
            try:
                with open(path, encoding="utf-8", errors="replace") as source:
                    records += source.read().split(RECORD)[1:]
            except OSError:
                pass
        timed = []
        for record in records:
            stamp, _, text = record.partition(" ")
            try:
                timed.append((float(stamp), text.rstrip("\n")))
            except ValueError:
                pass  # a record being written
        timed.sort(key=lambda pair: pair[0])
        return [Utterance(at, text, index) for index, (at, text) in enumerate(timed)]

    def mark(self):
        """A point to look for speech after: the number of utterances so far."""
        return len(self.spoken())

    def since(self, mark):
        return self.spoken()[mark:]

    def wait_for(self, matches, since=0, timeout=10):
        """The first utterance after `since` for which matches(text) holds; None after `timeout`."""
        if isinstance(matches, str):
            wanted = matches
            matches = lambda text: wanted in text  # noqa: E731
        end = time.monotonic() + timeout
        while True:
            for utterance in self.since(since):
                if matches(utterance.text):
                    return utterance
            if time.monotonic() >= end:
                return None
            time.sleep(0.02)

    def wait_for_quiet(self, quiet=0.6, timeout=5):
        """Waits until nothing new was said for `quiet` seconds."""
        end = time.monotonic() + timeout
        count, changed = -1, time.monotonic()
        while time.monotonic() < end:
            now = len(self.spoken())
            if now != count:
                count, changed = now, time.monotonic()
            elif time.monotonic() - changed >= quiet:
                return True
            time.sleep(0.02)
        return False

    # The program.
    def start_talvora(self, program, diagram, title, timeout=40, extra_env=None, cwd=None):
        """Starts Talvora on `diagram` (in folder `cwd`, where the Open dialog starts), gives it
        the keyboard, and waits until Orca speaks its window (whose title holds `title`).
        Returns that utterance; raises RuntimeError if not."""
        mark = self.mark()
        env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   ALSOFT_DRIVERS="null", ALSOFT_LOGLEVEL="0", **(extra_env or {}))
        self.talvora_log = open(os.path.join(self.scratch, "talvora.log"), "w+")
        self.talvora = subprocess.Popen([program, diagram], env=env, stdout=self.talvora_log,
                                        stderr=self.talvora_log, cwd=cwd)
        self.pid = self.talvora.pid
        if not self.focus_window(title, timeout):
            raise RuntimeError("no Talvora window titled %r appeared" % title)
        said = self.wait_for(lambda text: title in text and "frame" in text, mark, timeout)
        if said is None:
            raise RuntimeError("Orca never spoke the window %r; it said %r" % (title, self.since(mark)))
        return said

    def focus_window(self, title, timeout=10):
        """Gives the X window of Talvora titled `title` the keyboard (there is no window manager)."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.talvora is not None and self.talvora.poll() is not None:
                return False
            ids = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.pid),
                                  "--name", re.escape(title)], capture_output=True, text=True).stdout.split()
            if ids:
                subprocess.run(["xdotool", "windowfocus", "--sync", ids[0]], check=False,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                return True
            time.sleep(0.1)
        return False

    def press(self, key):
        """Types one key or chord (xdotool names: "Down", "alt+c", "ctrl+shift+Right")."""
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)

    def type_text(self, text):
        subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)

    def talvora_output(self):
        if self.talvora_log is None:
            return ""
        self.talvora_log.flush()
        self.talvora_log.seek(0)
        return self.talvora_log.read()[-3000:]

    def verdict(self, failures):
        """The exit status of a walk with these failed checks (and one more if Talvora ended
        during it), after printing them."""
        if self.talvora.poll() is not None:
            failures.append("Talvora ended during the walk:\n%s" % self.talvora_output())
        if failures:
            print("%d check(s) failed:\n  %s" % (len(failures), "\n  ".join(failures)))
            return 1
        print("all checks passed")
        return 0

    def close(self):
        for process in (self.talvora, self.orca):
            if process is None or process.poll() is not None:
                continue
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.talvora = None
