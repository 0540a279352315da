#!/usr/bin/python3
"""Walks the running program's windows as a screen reader sees them.

Starts a fresh installation of the program under its own Xvfb, session bus
and AT-SPI bus, works it as an administrator would (the first start's New
Student Wizard, the login, the wizards of the Administration menu, the
lesson tree and a practice session) and lists, for each window, the controls
that AT-SPI shows without a name. In the session it also listens for what a
wrong answer tells a screen reader.

    atspi_walk.py INSTALLER [--timeout SECONDS]

INSTALLER is the installation maker (vordana-install). Exit 0: every window
names every control; 1: a list follows; 77: the walk cannot run here (no
pyatspi, Xvfb, D-Bus or AT-SPI bus), with the reason.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

SKIP = 77
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
OWN_BUS = "VORDANA_ATSPI_OWN_BUS"
PASSWORD = "walk-the-tree-42"
RETURN = 0xff0d
HOME = 0xff50
RIGHT = 0xff53


def skip(reason):
    print("SKIP: " + reason)
    sys.exit(SKIP)


class Walk:
    """The program under AT-SPI, and what the walk found."""

    def __init__(self, pyatspi, deadline):
        self.pyatspi = pyatspi
        self.deadline = deadline
        self.unnamed = {}
        self.told = []
        from gi.repository import GLib
        self.events = GLib.MainContext.default()
        pyatspi.Registry.registerEventListener(self.description_changed,
                                               "object:property-change:accessible-description")

    def description_changed(self, event):
        try:
            self.told.append((event.source.name, event.source.description))
        except Exception:
            pass

    # --- finding -----------------------------------------------------------

    def wait(self, what, find, seconds=30):
        end = min(time.time() + seconds, self.deadline)
        while time.time() < end:
            while self.events.iteration(False):  # what the program told meanwhile
                pass
            try:
                found = find()
            except Exception:  # a window went while it was looked at
                found = None
            if found:
                return found
            time.sleep(0.2)
        raise RuntimeError("timed out waiting for %s; shown: %s" % (what, self.shown()))

    def shown(self):
        """The programs and windows on the bus, for a failure's report."""
        try:
            return "; ".join("%s: %s" % (app.name, ", ".join(repr(w.name) + ("" if self.showing(w) else " (hidden)") for w in app if w is not None))
                             for app in self.pyatspi.Registry.getDesktop(0) if app is not None)
        except Exception as e:
            return str(e)

    def app(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Vordana":
                return app
        return None

    def showing(self, node):
        try:
            return node.getState().contains(self.pyatspi.STATE_SHOWING)
        except Exception:
            return False

    def window(self, title):
        def find():
            app = self.app()
            if not app:
                return None
            for w in app:
                if w is not None and w.name.strip() == title.strip() and self.showing(w):
                    return w
            return None
        return self.wait("the window " + repr(title), find)

    def main_window(self):
        def find():
            for w in self.app() or []:
                if w is not None and w.getRoleName() == "frame" and self.showing(w):
                    return w
            return None
        return self.wait("the main window", find)

    def control(self, window, role, name, seconds=30):
        def find():
            return self.pyatspi.findDescendant(
                window, lambda n: n is not None and n.getRoleName() == role and n.name == name and self.showing(n))
        return self.wait("%s %r" % (role, name), find, seconds)

    # --- working -----------------------------------------------------------

    def act(self, node, names=("Press", "Toggle", "click")):
        action = node.queryAction()
        for i in range(action.nActions):
            if action.getName(i) in names:
                try:
                    action.doAction(i)
                except Exception:
                    pass  # a command that opens a modal window answers late
                return
        raise RuntimeError("%s %r has no action %s" % (node.getRoleName(), node.name, names))

    def type_into(self, node, text):
        node.queryComponent().grabFocus()
        time.sleep(0.2)
        self.pyatspi.Registry.generateKeyboardEvent(0, text, self.pyatspi.KEY_STRING)
        time.sleep(0.2)

    def press(self, keysym):
        self.pyatspi.Registry.generateKeyboardEvent(keysym, None, self.pyatspi.KEY_SYM)
        time.sleep(0.3)

    def menu(self, *path):
        """Opens the menus along the path and chooses its last command; an
        open menu that a press closed again is pressed once more."""
        parent = self.main_window()
        for depth, name in enumerate(path):
            for _ in range(3):
                try:
                    item = self.control(parent, "menu item", name, 3)
                    break
                except RuntimeError:
                    if depth == 0:
                        raise
                    self.act(opened, ("Press", "Toggle", "click", "Show Menu", "ShowMenu"))
            else:
                raise RuntimeError("the menu item %r does not show" % name)
            self.act(item, ("Press", "Toggle", "click", "Show Menu", "ShowMenu"))
            time.sleep(0.3)
            parent, opened = item, item

    def close_messages(self):
        """Presses OK or Yes on every message box shown; their texts are returned."""
        texts = []
        app = self.app()
        for w in list(app or []):
            try:
                if w is None or w.getRoleName() not in ("alert", "dialog") or not self.showing(w):
                    continue
                ok = self.pyatspi.findDescendant(
                    w, lambda n: n is not None and n.getRoleName() == "push button" and n.name in ("OK", "Yes"))
                if ok and w.childCount < 8:
                    texts += [n.name for n in w if n is not None and n.getRoleName() == "label"]
                    self.act(ok)
                    time.sleep(0.3)
            except Exception:  # it went while it was looked at
                pass
        return texts

    def gone(self, window):
        """True once the window has closed; its messages are answered."""
        self.close_messages()
        return not self.showing(window)

    # --- checking ----------------------------------------------------------

    CONTROL_ROLES = {"push button", "toggle button", "check box", "radio button", "combo box", "text",
                     "password text", "entry", "spin button", "slider", "progress bar", "list", "table",
                     "tree", "tree table", "page tab", "page tab list", "menu item", "check menu item",
                     "radio menu item"}
    # Their rows and inner parts are named by their text or by them.
    HOLDERS = {"combo box", "list", "table", "tree", "tree table"}

    def check(self, label, window):
        missing = []

        def walk(node, path):
            if node is None:
                return
            role = node.getRoleName()
            here = path + "/" + (node.name or role)
            if role in self.CONTROL_ROLES and self.showing(node) and not node.name.strip():
                missing.append(here + " (" + role + ")")
            if role in self.HOLDERS:
                return
            for child in node:
                walk(child, here)

        walk(window, "")
        self.unnamed[label] = missing
        print("%-16s %s" % (label, "every control named" if not missing else "%d without a name" % len(missing)))
        for m in missing:
            print("    " + m)


def run(walk, installer, work):
    root = os.path.join(work, "inst")
    subprocess.run([installer, root], check=True, stdout=subprocess.DEVNULL)
    home = os.path.join(work, "home")
    os.makedirs(home)
    env = dict(os.environ, HOME=home, TMPDIR=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local"), XDG_RUNTIME_DIR=home, QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([os.path.join(root, "vordana")], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        administrator(walk)
    finally:
        program.kill()
        program.wait()


def finish_wizard(walk, title):
    """Presses Finish until the wizard has gone, answering its messages."""
    wizard = walk.window(title)
    for _ in range(30):
        walk.act(walk.control(wizard, "push button", "Finish"))
        time.sleep(1)
        told = walk.close_messages()
        if told:
            print("    %s: %s" % (title, " ".join(told)))
        if not walk.showing(wizard):
            return
    raise RuntimeError(title + " did not finish")


def administrator(walk):
    # The first start asks for the first administrator's account.
    wizard = walk.window("New Student Wizard")
    walk.check("New Student", wizard)
    for role, name, text in (("text", "First Name", "Ada"), ("text", "Last Name", "Admin"),
                             ("text", "Login Name", "ada"), ("password text", "Password", PASSWORD),
                             ("password text", "Password again", PASSWORD)):
        walk.type_into(walk.control(wizard, role, name), text)
    finish_wizard(walk, "New Student Wizard")

    login = walk.window("Vordana - Please Login")
    walk.check("Login", login)
    walk.type_into(walk.control(login, "combo box", "Login Name"), "ada")
    walk.press(RETURN)
    walk.type_into(walk.control(login, "password text", "Password"), PASSWORD)
    walk.act(walk.control(login, "push button", "OK"))
    walk.wait("the login to close", lambda: not walk.showing(login))

    walk.check("Main window", walk.main_window())
    for item, title in (("New Student", "New Student Wizard"), ("New Teacher", "New Teacher"),
                        ("New Lesson", "Lesson Wizard - Text to Speech"), ("New Course", "New Course Wizard"),
                        ("New Background Graphic", "New Graphic Wizard")):
        walk.menu("Administration", "Wizards", item)
        wizard = walk.window(title)
        walk.check(item, wizard)
        walk.act(walk.control(wizard, "push button", "Cancel"))
        walk.wait(title + " to close", lambda: walk.gone(wizard))

    walk.act(walk.control(walk.main_window(), "push button", "Student Testing"))
    tree = walk.window("Course/Lesson Tree")
    walk.check("Lesson tree", tree)
    # A recorded lesson: the session needs no speaking character.
    view = walk.control(tree, "tree", "Courses and lessons")
    # The course opens with Right; typing a lesson's name selects it.
    view.queryComponent().grabFocus()
    walk.press(HOME)
    walk.press(RIGHT)
    walk.type_into(view, "Colors")
    walk.act(walk.control(tree, "push button", "Practice"))

    session = walk.window("Test Window")
    walk.check("Session window", session)
    answer = walk.control(session, "text", "Enter Correct Spelling Below")
    walk.type_into(answer, "qqq")
    walk.press(RETURN)
    said = walk.wait("a screen reader to be told the wrong answer", lambda: [
        text for name, text in walk.told if name == "Enter Correct Spelling Below" and text.startswith("Wrong, try 1.")])
    print("Told after a wrong answer: " + said[0])
    walk.act(walk.control(session, "push button", "Close"))
    walk.wait("the session to close", lambda: walk.gone(session))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("installer")
    parser.add_argument("--timeout", type=float, default=240)
    args = parser.parse_args()
    try:
        import pyatspi
    except ImportError:
        skip("pyatspi is missing (Debian: python3-pyatspi)")
    for tool in ("Xvfb", "dbus-run-session"):
        if not shutil.which(tool):
            skip(tool + " is missing (Debian: xvfb, dbus-daemon)")
    if not os.access(BUS_LAUNCHER, os.X_OK):
        skip(BUS_LAUNCHER + " is missing (Debian: at-spi2-core)")

    # A session bus of our own, so the walk neither needs nor disturbs one.
    if os.environ.get(OWN_BUS) != "1":
        env = dict(os.environ, **{OWN_BUS: "1"})
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        done = subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__)] + sys.argv[1:],
                              env=env, timeout=args.timeout + 30)
        sys.exit(done.returncode)

    deadline = time.time() + args.timeout
    work = tempfile.mkdtemp(prefix="vordana-atspi-")
    started = []
    try:
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten",
                                 "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        started.append(xvfb)
        os.close(write)
        display = os.read(read, 16).decode().strip()
        if not display:
            skip("Xvfb did not start")
        os.environ["DISPLAY"] = ":" + display
        bus = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        started.append(bus)
        time.sleep(1)
        if bus.poll() is not None:
            skip("the AT-SPI bus did not start")
        try:
            pyatspi.Registry.getDesktop(0).childCount
        except Exception as e:
            skip("the AT-SPI registry does not answer: %s" % e)
        walk = Walk(pyatspi, deadline)
        try:
            run(walk, args.installer, work)
        except Exception as failure:  # pyatspi's errors are of its own kinds
            traceback.print_exc()
            print("FAILED: " + str(failure))
            return 1
    finally:
        for p in reversed(started):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(work, ignore_errors=True)
    missing = sum(len(m) for m in walk.unnamed.values())
    if missing:
        print("%d controls have no name" % missing)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
