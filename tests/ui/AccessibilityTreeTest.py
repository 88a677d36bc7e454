#!/usr/bin/env python3
"""Reads the main window as a screen reader does, over AT-SPI, in a real X server.

The window program runs under Xvfb on a private D-Bus session with the accessibility bus. The
test reads the tree of accessible objects at start, while the lock string is ready, and after a
job on a small file given as the first argument; it presses the help picture and the select
button through their actions and leaves with the Exit button. Announcements (text changes of the
live lines, value changes of the progress bar) are counted as the bus delivers them.

Usage: AccessibilityTreeTest.py PROGRAM
Exits with SKIP (77) when the accessibility bus or the X server cannot be had.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
WAIT_LIMIT = 20.0  # seconds any one expected state may take to appear
SESSION_FLAG = "--in-session"

TITLE = "Ruzuradiru Vodadiz / Orezuze 3.0 for Zip Files"
PROMPT = ("Enter the Lock String below. It must be 5-256 characters.  "
          "Note: Entry is Case Specific")
READY = "Continue entering your lock string and press the select file button when done"
REFUSED = "Only Western European characters (Windows-1252) can be used"
BLOCK = 4096
BLOCKS = 300


def skip(reason):
    print("SKIP: " + reason, flush=True)
    sys.exit(SKIP)


def fail(reason):
    print("FAIL: " + reason, flush=True)
    sys.exit(1)


def enter_session():
    """Runs this script again inside a private D-Bus session, which starts the AT-SPI bus."""
    runner = shutil.which("dbus-run-session")
    if runner is None:
        skip("dbus-run-session not found (package dbus-daemon)")
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        skip("the AT-SPI bus launcher is missing (package at-spi2-core)")
    with tempfile.TemporaryDirectory() as folder:
        # Written by the script once it runs inside the session.
        started = os.path.join(folder, "started")
        result = subprocess.run([runner, "--", sys.executable, __file__, SESSION_FLAG, started] +
                                sys.argv[1:])
        if not os.path.exists(started):
            skip("the D-Bus session could not start (exit code %d)" % result.returncode)
    sys.exit(result.returncode)


def start_x_server(runtime):
    """Starts Xvfb on a free display and returns (process, display name)."""
    xvfb = shutil.which("Xvfb")
    if xvfb is None:
        skip("Xvfb not found (package xvfb)")
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        [xvfb, "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=runtime)
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    if not number:
        server.wait()
        skip("Xvfb could not start")
    return server, ":" + number


class Window:
    """The running program as AT-SPI shows it."""

    def __init__(self, pyatspi, process):
        self.pyatspi = pyatspi
        self.process = process
        self.events = []
        from gi.repository import GLib
        self.context = GLib.MainContext.default()
        for kind in ("object:text-changed:insert", "object:property-change:accessible-value"):
            pyatspi.Registry.registerEventListener(self.events.append, kind)

    def pump(self):
        while self.context.iteration(False):
            pass

    def wait_for(self, what, check):
        """Polls check() until it gives a true value, within WAIT_LIMIT."""
        deadline = time.monotonic() + WAIT_LIMIT
        while True:
            self.pump()
            if self.process.poll() is not None:
                fail("the program ended while waiting for " + what)
            try:
                found = check()
            except Exception:  # an object went away under a read: look again
                found = None
            if found:
                return found
            if time.monotonic() > deadline:
                fail("gave up waiting for " + what)
            time.sleep(0.02)

    def spoken(self):
        """The texts the live lines have announced so far."""
        return [str(event.any_data) for event in self.events
                if event.type.startswith("object:text-changed")]

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            child = desktop.getChildAtIndex(index)
            if child is not None and child.name == "Cofferly":
                return child
        return None

    def frame(self, title):
        application = self.application()
        if application is None:
            return None
        for index in range(application.childCount):
            child = application.getChildAtIndex(index)
            if child.name == title and self.showing(child):
                return child
        return None

    def main_frame(self):
        return self.wait_for("the main window", lambda: self.frame(TITLE))

    def showing(self, accessible):
        return accessible.getState().contains(self.pyatspi.STATE_SHOWING)

    def controls(self):
        """Every object below the main window as (role name, name, showing, object)."""
        found = []

        def walk(accessible):
            for index in range(accessible.childCount):
                child = accessible.getChildAtIndex(index)
                found.append((child.getRoleName(), child.name, self.showing(child), child))
                walk(child)

        walk(self.main_frame())
        return found

    def find(self, role, name=None, shown=None):
        for control_role, control_name, control_shown, control in self.controls():
            if control_role == role and (name is None or control_name == name) and (
                    shown is None or control_shown == shown):
                return control
        return None

    def need(self, role, name=None, shown=None):
        control = self.find(role, name, shown)
        if control is None:
            fail("no %s named %r%s" % (role, name, "" if shown is None else
                                        (" shown" if shown else " hidden")))
        return control

    def press(self, control):
        action = control.queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        if "Press" not in names:
            fail("%r has no Press action, only %r" % (control.name, names))
        action.doAction(names.index("Press"))


def check_start(window):
    roles = [(role, name) for role, name, _, _ in window.controls()]
    window.need("push button", "Help", shown=True)
    window.need("password text", PROMPT, shown=True)
    window.need("label", PROMPT, shown=True)
    window.need("label", "5 characters left")
    window.need("label", "Label14", shown=False)
    window.need("progress bar", shown=False)
    window.need("panel", "Program Status", shown=True)
    window.need("separator")
    for description in ("Cofferly banner", "Closed padlock", "Open padlock"):
        if not any(role == "image" and control.description == description
                   for role, _, _, control in window.controls()):
            fail("no image described as %r" % description)
    # The hidden field below the client area is not offered at all.
    if any(role == "text" for role, _ in roles):
        fail("a plain text field is exposed: %r" % roles)
    if any(role in ("panel", "filler", "unknown") and not name for role, name in roles):
        fail("a control without role or name is exposed: %r" % roles)


def check_help(window):
    window.press(window.need("push button", "Help"))
    window.wait_for("the help window", lambda: window.frame("Cofferly Help"))


def check_ready(window):
    field = window.need("password text", PROMPT)
    # A character beyond Windows-1252 is refused, and the hint line says why; text written whole
    # presses no key, so the ready hint follows only once the refusal hint has had its seconds.
    window.events.clear()
    field.queryEditableText().insertText(0, "\u0416", 1)
    window.wait_for("the refusal hint", lambda: REFUSED in window.spoken())
    if field.queryText().characterCount != 0:
        fail("the field took a character beyond Windows-1252")
    field.queryEditableText().insertText(0, "Secret", len("Secret"))
    window.wait_for("the ready hint", lambda: window.find("label", READY, shown=True))
    return window.wait_for("the select button",
                           lambda: window.find("push button", "Open or Close CofferlyBag",
                                               shown=True))


def check_job(window, select, output):
    window.events.clear()
    window.press(select)
    final = output + " Has been created and is now LOCKED!"
    window.wait_for("the final line", lambda: window.find("label", final, shown=True))
    window.need("label", "Locking Cofferly BAG [.CFY]", shown=True)
    window.need("label", output)
    gauge = window.need("progress bar", shown=False).queryValue()
    # Whole blocks in, and the blocks written before the last, part-filled one.
    if (gauge.maximumValue, gauge.currentValue) != (BLOCKS, BLOCKS):
        fail("the progress bar reads %r of %r" % (gauge.currentValue, gauge.maximumValue))
    if window.find("password text", shown=True):
        fail("the lock string field is still shown after the job")

    window.pump()
    spoken = window.spoken()
    for line in ("Locking Cofferly BAG [.CFY]", final):
        if line not in spoken:
            fail("%r was not announced; announced: %r" % (line, spoken))
    values = [event for event in window.events
              if event.type.startswith("object:property-change:accessible-value")]
    # One for the new maximum, then at most one per whole percentage.
    if not 1 <= len(values) <= 102:
        fail("the progress bar announced %d values for %d blocks" % (len(values), BLOCKS))
    return len(values)


def run(program):
    try:
        import pyatspi
    except ImportError:
        skip("the Python AT-SPI client is missing (package python3-pyatspi)")
    try:
        pyatspi.Registry.getDesktop(0).childCount
    except Exception as error:
        skip("the AT-SPI bus did not start: %s" % error)

    with tempfile.TemporaryDirectory() as folder:
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        server, display = start_x_server(runtime)
        try:
            run_program(pyatspi, program, folder, display)
        finally:
            server.terminate()
            server.wait()


def run_program(pyatspi, program, folder, display):
    source = os.path.join(folder, "data.zip")
    with open(source, "wb") as data:
        data.write(bytes(range(256)) * (BLOCKS * BLOCK // 256) + b"!")
    environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    process = subprocess.Popen([program, source], env=environment, cwd=folder)
    try:
        window = Window(pyatspi, process)
        started = time.monotonic()
        window.main_frame()
        check_start(window)
        check_help(window)
        select = check_ready(window)
        values = check_job(window, select, source + ".CFY")
        window.press(window.need("push button", "Exit", shown=True))
        code = process.wait(timeout=WAIT_LIMIT)
        if code != 0:
            fail("the program ended with %d" % code)
        print("PASS: tree at start, ready and after the job; help and Exit pressed; "
              "%d value announcements; %.1f s" % (values, time.monotonic() - started))
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    if sys.argv[1] != SESSION_FLAG:
        enter_session()
    open(sys.argv[2], "w").close()
    run(os.path.abspath(sys.argv[3]))


if __name__ == "__main__":
    main()
