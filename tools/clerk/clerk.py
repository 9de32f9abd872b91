"""The built program under a virtual X server, typed at by xdotool as a clerk
types: one installation copy per run, the screen grabbed whole and read by
OCR where a case must know a text, the tables read by the program's own
dbtool."""

import csv
import ctypes
import io
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

WIDTH, HEIGHT = 1024, 768
# Pixels a blinking caret may change between two looks at a quiet screen.
CARET = 80
# How long one step may take on a loaded machine before the run fails.
PATIENCE = 60.0
# How long a held key stays down: past the keyboard's repeat delay.
HOLD_S = 1.5
# An Enter this soon after a one-key answer goes with it.
ENTER_WITH_ANSWER_S = 1.2


class Failed(Exception):
    pass


class Server:
    """A virtual X server of its own, on a free display number."""

    def __init__(self, width=WIDTH, height=HEIGHT):
        read, write = os.pipe()
        # Without -noreset the server starts anew each time its last client
        # goes, and refuses the next case's connection meanwhile.
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            number = answer.readline().strip()
        if not number:
            raise Failed("Xvfb did not start")
        self.name = ":" + number
        self.width, self.height = width, height
        # A key held down repeats, as on a clerk's keyboard.
        display = Display(self)
        display.auto_repeat()
        display.close()

    def close(self):
        self.process.terminate()
        self.process.wait()


class Display:
    """A connection to a server, for grabbing its screen: one per process
    that looks, since an X connection does not survive a fork."""

    def __init__(self, server):
        self.name, self.width, self.height = server.name, server.width, server.height
        self.x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(_XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.connection = self.x11.XOpenDisplay(self.name.encode())
        if not self.connection:
            raise Failed(f"cannot open the display {self.name}")

    def auto_repeat(self):
        """Switches the keyboard's repeat on for the whole server."""
        self.x11.XAutoRepeatOn.argtypes = [ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XAutoRepeatOn(self.connection)
        self.x11.XSync(self.connection, 0)

    def press_at_once(self, keys):
        """Keys as X names them ("2", "comma", "Return") pressed and let go in
        turn, sent to the server in one request: it presses them all before
        any program hears of the first, as a clerk types them in one motion,
        however busy the machine."""
        xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        codes = [self.x11.XKeysymToKeycode(self.connection, self.x11.XStringToKeysym(key.encode())) for key in keys]
        if 0 in codes:
            raise Failed(f"no key on the keyboard for one of {keys}")
        for code in codes:
            xtst.XTestFakeKeyEvent(self.connection, code, True, 0)
            xtst.XTestFakeKeyEvent(self.connection, code, False, 0)
        self.x11.XFlush(self.connection)

    def grab(self):
        """The whole screen, four bytes a pixel (blue, green, red, unused)."""
        z_pixmap, all_planes = 2, 0xFFFFFFFF
        root = self.x11.XDefaultRootWindow(self.connection)
        image = self.x11.XGetImage(self.connection, root, 0, 0, self.width, self.height, all_planes, z_pixmap)
        if not image:
            raise Failed("the screen could not be read")
        try:
            shape = image.contents
            if shape.bits_per_pixel != 32 or shape.bytes_per_line != self.width * 4:
                raise Failed(f"a screen of {shape.bits_per_pixel} bits a pixel")
            pixels = ctypes.string_at(shape.data, shape.bytes_per_line * shape.height)
        finally:
            self.x11.XDestroyImage(image)
        return Screen(pixels, self.width, self.height)

    def close(self):
        self.x11.XCloseDisplay(self.connection)


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as they are read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """The whole screen as the X server holds it, four bytes a pixel."""

    def __init__(self, pixels, width, height):
        self.pixels, self.width, self.height = pixels, width, height

    def differing(self, other, box=None):
        """How many pixels differ, inside `box` (left, top, right, bottom) when given."""
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        row = self.width * 4
        count = 0
        for y in range(top, bottom):
            start = y * row
            a = self.pixels[start + left * 4:start + right * 4]
            b = other.pixels[start + left * 4:start + right * 4]
            if a != b:
                count += sum(1 for x in range(0, len(a), 4) if a[x:x + 3] != b[x:x + 3])
        return count

    def share(self, colour, box):
        """The part (0 to 1) of the pixels inside `box` that show `colour`
        (red, green, blue), every second pixel of every second row looked at."""
        left, top, right, bottom = box
        wanted = bytes(reversed(colour))
        looked = found = 0
        for y in range(top, bottom, 2):
            row = self.pixels[(y * self.width + left) * 4:(y * self.width + right) * 4]
            for x in range(0, len(row), 8):
                looked += 1
                found += row[x:x + 3] == wanted
        return found / max(looked, 1)

    def save(self, path):
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "bgra:-", "-alpha", "off",
                        str(path)], input=self.pixels, check=True)

    def text(self, box=None):
        """What OCR reads on the screen, inside `box` when given; blanks run
        together, so that a case looks for words, not for columns."""
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        picture = subprocess.run(
            ["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "bgra:-", "-alpha", "off",
             "-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage", "-colorspace", "gray",
             "-resize", "200%", "png:-"], input=self.pixels, capture_output=True, check=True).stdout
        # One thread: tesseract's threads crawl on a machine busy with builds.
        done = subprocess.run(["tesseract", "stdin", "stdout", "-l", "deu", "--psm", "6"], input=picture,
                              capture_output=True, check=True, env=dict(os.environ, OMP_THREAD_LIMIT="1"))
        return " ".join(done.stdout.decode(errors="replace").split())


class Clerk:
    """One run of a case: its own installation, the programs it started, its keys."""

    def __init__(self, display, build, template, folder):
        self.display, self.build, self.folder = display, Path(build).resolve(), Path(folder)
        self.root = self.folder / "root"
        shutil.copytree(template, self.root, symlinks=True)
        self.env = dict(os.environ, DISPLAY=display.name, QIRA_ROOT=str(self.root), TZ="Europe/Berlin")
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
            self.env.pop(name, None)
        self.programs = []
        self.shots = 0
        # What the run saw, for the case's after and judge: its reach may add to it.
        self.seen = {}

    # --- programs -----------------------------------------------------------
    def launch(self):
        """The program as a workstation starts it, up to its start dialog."""
        log = open(self.folder / f"program{len(self.programs) + 1}.log", "w")
        program = subprocess.Popen([str(self.build / "src/app/vekx")], env=self.env, cwd=self.root,
                                   stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        self.programs.append(program)
        # The start dialog's title is the firm's name and a colon.
        window = self.window(" :$", program)
        self.settle()
        return window

    def start(self, start_key="l"):
        """The program past its start dialog: "l" works locally from the main
        menu, "L" opens the case form."""
        window = self.launch()
        pressed = time.monotonic()
        self.press(start_key)
        # The next two weeks' appointments, which the generated calendar always
        # has; an Enter within a second of the start key would go with it.
        time.sleep(max(0.0, ENTER_WITH_ANSWER_S - (time.monotonic() - pressed)))
        self.press("Return")
        return window

    def focus(self, station):
        """Puts the keyboard on a station's (1, 2 ...) window that is in front."""
        program = self.programs[station - 1]
        windows = self.xdotool("search", "--onlyvisible", "--pid", str(program.pid)).split()
        if not windows:
            raise Failed(f"station {station} shows no window")
        self.xdotool("windowraise", windows[-1])
        self.xdotool("windowfocus", "--sync", windows[-1])
        self.settle()

    def holding(self, station, keys, file, store_keys):
        """Another station, named `station`, on the same data directory: the
        program's scripted run (src/app/scripted_program.cpp), off the screen,
        types `keys` and then `store_keys`, whose store it holds at its next
        change of `file` until `Held.let_go`. Starts it; `Held.held` waits for the hold."""
        held = Held(self.folder / f"{station}-holds", self.folder / f"{station}-goes-on")
        held.program = subprocess.Popen(
            [str(self.build / "src/app/vekx_scripted"), "l", f"@station={station}", *keys,
             f"@anhalten={file}:{held.mark}:{held.go}", *store_keys], env=dict(self.env, QT_QPA_PLATFORM="offscreen"),
            cwd=self.root, stdout=open(self.folder / f"{station}.log", "w"), stderr=subprocess.STDOUT,
            start_new_session=True)
        self.programs.append(held.program)
        return held

    def close(self):
        for program in self.programs:
            if program.poll() is None:
                os.killpg(program.pid, signal.SIGKILL)
            program.wait()

    def cpu(self):
        ticks = 0
        for program in self.programs:
            try:
                fields = Path(f"/proc/{program.pid}/stat").read_text().rsplit(")", 1)[1].split()
                ticks += int(fields[11]) + int(fields[12])
            except (FileNotFoundError, ProcessLookupError):
                pass
        return ticks

    # --- windows and keys ---------------------------------------------------
    def xdotool(self, *arguments, timeout=PATIENCE):
        done = subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True, text=True,
                              timeout=timeout)
        return done.stdout.strip()

    def window(self, title, program=None):
        """Waits for a visible window whose title matches; its id."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--name", title)
            if found:
                return found.split()[-1]
            if program is not None and program.poll() is not None:
                raise Failed(f"the program ended ({program.returncode}) before a window \"{title}\" came")
            time.sleep(0.1)
        raise Failed(f"no window \"{title}\" within {PATIENCE:.0f} s")

    def question(self, title):
        """Waits for a window titled `title` as it is written, such as a
        question's box; its id."""
        written = "".join("\\" + c if c in ".[]()*+?{}|^$\\" else c for c in title)
        return self.window("^" + written + "$")

    def title(self):
        return self.xdotool("getactivewindow", "getwindowname") if self.xdotool("getactivewindow") else ""

    def key(self, *keys, gap_ms=40):
        """Keys as xdotool names them ("n", "Return", "shift+Delete"), `gap_ms` apart."""
        self.xdotool("key", "--delay", str(gap_ms), *keys)

    def key_at_once(self, *keys):
        """Keys typed in one motion, all pressed before the program can act on
        the first (Display.press_at_once)."""
        self.display.press_at_once(keys)

    def typed_past(self, keys, gap_ms=25, pause_s=0.5):
        """Keys typed on, `gap_ms` apart, past a box they bring; then the
        clerk, having stopped typing, reads it for `pause_s`: the screen with
        the box, as the clerk's answer finds it."""
        before = self.grab()
        self.key(*keys, gap_ms=gap_ms)
        deadline = time.monotonic() + PATIENCE
        while self.grab().differing(before) <= CARET:
            if time.monotonic() > deadline:
                raise Failed("no box came")
            time.sleep(0.02)
        came = time.monotonic()
        # Drawn whole, not only begun.
        self.settle(quiet=0.2)
        time.sleep(max(0.0, pause_s - (time.monotonic() - came)))
        return self.grab()

    def hold(self, key, seconds=HOLD_S):
        """A key held down for `seconds`, the keyboard repeating it, then released."""
        self.xdotool("keydown", key)
        time.sleep(seconds)
        self.xdotool("keyup", key)

    def type(self, text):
        self.xdotool("type", "--delay", "40", text)

    # --- the screen ---------------------------------------------------------
    def grab(self):
        return self.display.grab()

    def settle(self, before=None, quiet=0.6):
        """The screen once the programs are done with every key: nothing on it
        but a caret changes and they use no processor for `quiet` seconds.
        With `before`, waits first for the screen to differ from it."""
        deadline = time.monotonic() + PATIENCE
        last = self.grab()
        if before is not None:
            while last.differing(before) <= CARET:
                if time.monotonic() > deadline:
                    raise Failed("the screen did not change")
                time.sleep(0.1)
                last = self.grab()
        since, ticks = time.monotonic(), self.cpu()
        while time.monotonic() - since < quiet:
            if time.monotonic() > deadline:
                raise Failed("the screen did not come to rest")
            time.sleep(0.15)
            now, now_ticks = self.grab(), self.cpu()
            if now.differing(last) > CARET or now_ticks - ticks > 2:
                since = time.monotonic()
            last, ticks = now, now_ticks
        return last

    def behind(self):
        """The window that a question about to come stands over, at rest: the
        screen its answer must leave as it was."""
        self.seen["behind"] = self.settle()
        return self.seen["behind"]

    def press(self, *keys, gap_ms=40):
        """Keys that change the screen: waits for the change and for rest."""
        before = self.grab()
        self.key(*keys, gap_ms=gap_ms)
        return self.settle(before)

    def walk(self, *keys):
        """Keys one at a time, each waited for: menu letters, a window's keys."""
        for key in keys:
            self.press(key)

    def case_form(self):
        """The graphical case form by menu 1.1's "N  Neue Maske", ready for
        an Enter: one within a second of the menu's "N" would go with it."""
        self.start()
        self.walk("1", "1")
        pressed = time.monotonic()
        self.press("N")
        time.sleep(max(0.0, ENTER_WITH_ANSWER_S - (time.monotonic() - pressed)))

    def shot(self, screen, name):
        self.shots += 1
        path = self.folder / f"{self.shots:02d}-{name}.png"
        screen.save(path)
        return path

    # --- the tables ---------------------------------------------------------
    def table_file(self, name):
        """The file of a table of the workstation's data directory."""
        path = next((p for p in (self.root / "C" / "QIRA").iterdir() if p.name.lower() == name.lower()), None)
        if path is None:
            raise Failed(f"no table {name}")
        return path

    def table(self, name):
        """A table of the workstation's data directory as dbtool dumps it."""
        path = self.table_file(name)
        done = subprocess.run([str(self.build / "tools/dbtool/dbtool"), "dump", str(path)], capture_output=True,
                              env=self.env)
        if done.returncode != 0:
            raise Failed(f"dbtool dump {name}: {done.stderr.decode(errors='replace')}")
        return done.stdout.decode("utf-8", errors="replace")


    def set_first(self, name, field, value):
        """A character field of a table's first record set before the program
        starts, as a set-up made elsewhere would leave it (the settings'
        printer, say); for a field no index holds."""
        path = self.table_file(name)
        data = bytearray(path.read_bytes())
        first = int.from_bytes(data[8:10], "little") + 1
        at = 32
        while data[at] != 0x0D:
            named = bytes(data[at:at + 11]).split(b"\0")[0].decode("ascii")
            width = data[at + 16]
            if named.upper() == field.upper():
                data[first:first + width] = value.encode("cp850").ljust(width)[:width]
                path.write_bytes(data)
                return
            first += width
            at += 32
        raise Failed(f"no field {field} in {name}")


class Held:
    """A store another station holds in the middle of its writes."""

    def __init__(self, mark, go):
        self.mark, self.go = mark, go
        self.program = None

    def held(self):
        """Waits until the store is held."""
        deadline = time.monotonic() + PATIENCE
        while not self.mark.exists():
            if self.program.poll() is not None:
                raise Failed(f"the holding station ended ({self.program.returncode}) before its store was held")
            if time.monotonic() > deadline:
                raise Failed(f"the holding station did not come to its store within {PATIENCE:.0f} s")
            time.sleep(0.05)

    def let_go(self):
        """The store goes on to its end; its station then runs out of keys."""
        self.go.touch()


def rows_box(screen, first, last):
    """The part of the screen that the console's rows `first` to `last` take."""
    row = screen.height / 28
    top = (screen.height - 25 * row) / 2
    return 0, int(top + first * row), screen.width, int(top + (last + 1) * row)


def shares_box(screen, left, top, right, bottom):
    """A part of the screen given in shares of its width and height."""
    return (int(left * screen.width), int(top * screen.height), int(right * screen.width),
            int(bottom * screen.height))


def cells_box(screen, top, left, bottom, right):
    """The part of the screen that the console's cells from row `top`, column
    `left` to row `bottom`, column `right` take."""
    column = screen.width / 80
    first = rows_box(screen, top, bottom)
    return int(left * column), first[1], int((right + 1) * column), first[3]


def seconds_waited(screen, box):
    """The seconds a wait notice inside `box` counts ("seit 3 Sekunden"), as
    OCR reads its digits; None when it shows none."""
    found = re.search(r"seit ([0-9OoIl]+) Sekunde", screen.text(box))
    return int(found.group(1).translate(str.maketrans("OoIl", "0011"))) if found else None


def wait_told(notices, cells, texts):
    """Faults when the first of the screens `notices` does not say `texts`
    in its wait notice at the console's `cells`, or its seconds do not count
    up from screen to screen."""
    told = notices[0].text(cells_box(notices[0], *cells))
    faults = [f"the notice does not say \"{text}\": {told}" for text in texts if text not in told]
    counted = [seconds_waited(screen, cells_box(screen, *cells)) for screen in notices]
    if None in counted or counted != sorted(set(counted)):
        faults.append(f"the notice's seconds do not count up: {counted}")
    return faults


def behind_kept(run):
    """Faults when the answer left the window behind otherwise than it was
    before the question (Clerk.behind): its focus field, its texts."""
    changed = run["answered"].differing(run["behind"])
    return [f"the window behind changed in {changed} pixels"] if changed > CARET else []


def records(dump):
    """The records of a dbtool dump, as dictionaries by field name."""
    rows = list(csv.reader(io.StringIO(dump)))
    return [dict(zip(rows[0], row)) for row in rows[1:]]


def template(build, folder):
    """A generated installation that every run copies: 200 cases, and an
    appointment every few days."""
    root = Path(folder) / "template"
    subprocess.run([str(Path(build) / "tools/gendata/qira-gendata"), str(root), "0.002"], check=True,
                   stdout=subprocess.DEVNULL)
    return root
