#!/usr/bin/env python3
"""The Windows tool end to end under Wine, on a private Xvfb, against windows of our own.

    tests/win32/wine_suite.py BUILD_DIR [LINUX_BUILD_DIR]

BUILD_DIR is a cross-build folder (see scripts/cross-build-windows.sh); LINUX_BUILD_DIR, the
Linux build of the same sources, whose tool reads the same images for comparison.

The test windows (tests/win32/test_windows.cpp) report what Win32 itself says of them; every
window command is checked against that. Where Wine is not Windows the checks say so: it has no
DWM (no cloaking, no extended frame bounds, so the bounds are GetWindowRect's) and no
AppUserModelIDs (bundle ids are executable names); both rules are unit-tested on the Win32
seam instead (tests/platform/win32_window_walk_test.cpp).

`ocr` runs the real recognition module: ONNX Runtime's Windows DLL imports the Visual C++
2015-2022 runtime (MSVCP140, VCRUNTIME140), which Wine serves with builtin DLLs of its own; real
Windows needs Microsoft's Visual C++ 2015-2022 x64 redistributable.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

BUILD = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None
LINUX_BUILD = (os.path.abspath(sys.argv.pop(1))
               if len(sys.argv) > 1 and not sys.argv[1].startswith("-") else None)
TOOL = os.path.join(BUILD or "", "src", "OrvaneScreenTool.exe")
LINUX_TOOL = os.path.join(LINUX_BUILD or "", "src", "OrvaneScreenTool")
WINDOWS = os.path.join(BUILD or "", "tests", "win32", "orvane_win32_testwin.exe")
# A generous guard for a loaded machine; every wait polls for the state it needs.
HANG_GUARD_SECONDS = 600
SECOND_STEM = "第二个窗口"  # the second process's executable: a bundle id only UTF-16 can carry
APP = "Orvane Test Windows"  # the test program's FileDescription
NOT_FOUND = b'{"success":false,"error":"target window not found"}\n'


def wait_for(what, ready):
    deadline = time.monotonic() + HANG_GUARD_SECONDS
    while not ready():
        if time.monotonic() > deadline:
            raise RuntimeError("gave up waiting for " + what)
        time.sleep(0.1)


def text_of(units_hex):
    """Report titles (UTF-16 units in hex) as the tool writes them: a lone surrogate as U+FFFD."""
    units = [int(units_hex[i:i + 4], 16) for i in range(0, len(units_hex), 4)]
    text, i = [], 0
    while i < len(units):
        unit = units[i]
        follows = units[i + 1] if i + 1 < len(units) else 0
        if 0xD800 <= unit < 0xDC00 and 0xDC00 <= follows < 0xE000:
            text.append(chr(0x10000 + ((unit - 0xD800) << 10) + (follows - 0xDC00)))
            i += 2
            continue
        text.append("\ufffd" if 0xD800 <= unit < 0xE000 else chr(unit))
        i += 1
    return "".join(text)


class Session:
    """Xvfb, a Wine prefix of its own with a virtual desktop, and the test windows."""

    def __init__(self):
        self.scratch = tempfile.mkdtemp(prefix="orvane-wine-")
        self.env = dict(os.environ, WINEPREFIX=os.path.join(self.scratch, "prefix"),
                        WINEDEBUG="-all", LC_ALL="C.UTF-8")
        self.env.pop("WAYLAND_DISPLAY", None)
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as display:
            self.env["DISPLAY"] = ":" + display.readline().strip()
        # The first Wine process hands its streams to the services it starts: start the session
        # before any run whose streams are read.
        self.wine(["wineboot", "-i"])
        # Every program in a virtual desktop, where minimised windows sit at -32000 as on Windows.
        self.wine(["wine", "reg", "add", r"HKCU\Software\Wine\Explorer", "/v", "Desktop", "/d",
                   "Default", "/f"])
        self.wine(["wine", "reg", "add", r"HKCU\Software\Wine\Explorer\Desktops", "/v",
                   "Default", "/d", "1600x1000", "/f"])
        second = os.path.join(self.scratch, SECOND_STEM + ".exe")
        shutil.copy(WINDOWS, second)
        self.windows = {}
        self.programs = []
        self.start_windows(second, "second")
        self.order = self.start_windows(WINDOWS, "main")

    def wine(self, args):
        subprocess.run(args, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True, timeout=HANG_GUARD_SECONDS)

    def start_windows(self, program, which):
        report = os.path.join(self.scratch, which + ".txt")
        self.programs.append(subprocess.Popen(
            ["wine", program, "Z:" + report.replace("/", "\\"), which], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for(which + " windows", lambda: os.path.exists(report))
        order = []
        with open(report, encoding="ascii") as lines:
            for line in lines:
                words = line.split()
                if words[0] == "window":
                    name, handle, pid, x, y, width, height = words[1:8]
                    self.windows[name] = {
                        "windowId": int(handle), "pid": int(pid),
                        "bounds": [int(x), int(y), int(width), int(height)],
                        "title": text_of(words[8] if len(words) > 8 else "")}
                else:
                    order = [int(handle) for handle in words[1:]]
        return order

    def run(self, *args, program=TOOL):
        done = subprocess.run(["wine", program, *args], env=self.env, capture_output=True,
                              timeout=HANG_GUARD_SECONDS)
        return done.returncode, done.stdout, done.stderr

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=HANG_GUARD_SECONDS)
        for program in self.programs:
            program.wait(timeout=HANG_GUARD_SECONDS)
        self.xvfb.terminate()
        self.xvfb.wait()
        shutil.rmtree(self.scratch, ignore_errors=True)


session = None


def setUpModule():
    global session
    session = Session()


def tearDownModule():
    if session:
        session.close()


class WindowCommands(unittest.TestCase):
    def answer(self, *args):
        status, out, err = session.run(*args)
        self.assertEqual((status, err), (0, b""), args)
        self.assertTrue(out.endswith(b"\n") and out.count(b"\n") == 1, out[:200])
        return json.loads(out)

    def name_of(self, handle):
        return next((name for name, window in session.windows.items()
                     if window["windowId"] == handle), None)

    def assert_describes(self, entry, name):
        window = session.windows[name]
        self.assertEqual(entry["windowId"], window["windowId"])
        self.assertEqual(entry["title"], window["title"], name)
        self.assertEqual([entry["x"], entry["y"], entry["width"], entry["height"]],
                         window["bounds"], name)
        self.assertEqual(entry["owner"], APP)
        self.assertEqual(entry["bundleId"],
                         SECOND_STEM if name == "second" else "orvane_win32_testwin")

    def test_list_all_gives_every_window_as_win32_reports_it_in_its_order(self):
        entries = self.answer("list-all")
        ours = [entry for entry in entries if self.name_of(entry["windowId"])]
        self.assertEqual(sorted(self.name_of(entry["windowId"]) for entry in ours),
                         sorted(session.windows))
        for entry in ours:
            self.assert_describes(entry, self.name_of(entry["windowId"]))
        self.assertEqual([entry["windowId"] for entry in ours],
                         [handle for handle in session.order if self.name_of(handle)])
        self.assertEqual(len(session.windows["long"]["title"]), 150004)
        self.assertIn("\ufffd", session.windows["lone"]["title"])

    def test_list_keeps_ordinary_opaque_windows_of_working_size(self):
        everything = [entry["windowId"] for entry in self.answer("list-all")]
        usable = [entry["windowId"] for entry in self.answer("list")]
        # Topmost (level 3), tool window (101), alpha 5/255, 112 by 80, minimised: left out.
        self.assertEqual(sorted(map(self.name_of, usable)),
                         sorted(["plain", "cjk", "long", "lone", "half", "dialog", "second"]))
        self.assertEqual(usable, [handle for handle in everything if handle in usable])

    def test_frontmost_names_the_application_of_the_first_usable_window(self):
        first = self.answer("list")[0]
        self.assertEqual(self.answer("frontmost"),
                         {"bundleId": first["bundleId"], "name": first["owner"]})
        self.assertEqual(first["owner"], APP)

    def test_lookups_find_the_window_win32_places_there(self):
        second = session.windows["second"]
        x, y, width, height = second["bounds"]
        self.assert_describes(self.answer("window-for-bundle", SECOND_STEM), "second")
        self.assert_describes(self.answer("window-at-point", str(x + width // 2),
                                          str(y + height // 2)), "second")
        self.assert_describes(self.answer("window-at-point", "800", "100"), "cjk")

    def test_misses_and_usage_errors_are_written_as_on_linux(self):
        self.assertEqual(session.run("window-for-bundle", "no.such.app"), (1, b"", NOT_FOUND))
        self.assertEqual(session.run("window-at-point", "1590", "990"), (1, b"", NOT_FOUND))
        status, out, err = session.run("frontmost-please")
        self.assertEqual((status, out), (1, b""))
        self.assertTrue(err.startswith(b'{"success":false,"error":"usage: OrvaneScreenTool '))


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


class Recognition(unittest.TestCase):
    """Text the test draws, read by the Windows tool with the same recogniser as on Linux: a
    screen must read the same on both, so the Linux tool's reading of the same file is the
    measure (text and boxes equal; confidences within float noise)."""

    LINES = ["Orvane reads this screen", "Version 2.4 is ready", "你好世界文字识别"]

    @classmethod
    def setUpClass(cls):
        cjk = subprocess.run(["fc-match", "-f", "%{file}", "sans-serif:lang=zh-cn"], check=True,
                             capture_output=True, text=True).stdout
        text = ["-font", "DejaVu-Sans", "-pointsize", "26",
                "-annotate", "+20+45", cls.LINES[0], "-annotate", "+20+95", cls.LINES[1],
                "-font", cjk, "-annotate", "+20+150", cls.LINES[2]]
        page = cls.image("页面.png", "-size", "640x200", "xc:white", "-fill", "black", *text)
        black = ["(", "-size", "640x200", "xc:black", ")"]
        cls.images = [
            page,
            cls.image("页面.jpg", page, "-quality", "92"),
            cls.image("页面.bmp", page, "-type", "TrueColor"),
            # Only the first frame and the first page are read.
            cls.image("两帧.gif", page, *black),
            cls.image("两页.tiff", page, *black),
            # Transparency laid over white, and 16-bit samples cut to 8, as Leptonica does.
            cls.image("透明.png", "-size", "640x200", "xc:none", "-fill", "#102040d0", *text),
            cls.image("深.png", "-size", "640x200", "gradient:#f0f4ff-#d0e0f0", "-fill", "#203060",
                      *text, "-depth", "16", kind="PNG48:")]

    @staticmethod
    def image(name, *convert_args, kind=""):
        path = os.path.join(session.scratch, name)
        subprocess.run(["convert", *convert_args, kind + path], check=True,
                       timeout=HANG_GUARD_SECONDS)
        return path

    def ocr(self, path, program=TOOL):
        status, out, err = session.run("ocr", windows_path(path), program=program)
        self.assertEqual((status, out), (1, b""), path)
        return json.loads(err)

    def read(self, path):
        status, out, err = session.run("ocr", windows_path(path))
        self.assertEqual((status, err), (0, b""), path)
        return json.loads(out)

    def assert_reads_alike(self, windows, linux):
        # Text and boxes come from the same models' arithmetic on the same grey pixels.
        def without_confidence(reading):
            return {**reading, "averageConfidence": None,
                    "lines": [{**line, "confidence": None} for line in reading["lines"]]}
        self.assertEqual(without_confidence(windows), without_confidence(linux))
        for mine, theirs in zip(windows["lines"], linux["lines"]):
            self.assertAlmostEqual(mine["confidence"], theirs["confidence"], delta=1e-4)

    def test_drawn_lines_read_in_every_format(self):
        for path in self.images:
            with self.subTest(os.path.basename(path)):
                reading = self.read(path)
                self.assertEqual([line["text"] for line in reading["lines"]], self.LINES)

    def test_every_image_reads_as_the_linux_tool_reads_it(self):
        linux_module = os.path.join(os.path.dirname(LINUX_TOOL), "orvane-ocr-onnx.so")
        if not os.path.exists(linux_module):
            self.skipTest("no Linux build with the learned recogniser given to compare with")
        for path in self.images:
            with self.subTest(os.path.basename(path)):
                linux = subprocess.run([LINUX_TOOL, "ocr", path], capture_output=True, check=True,
                                       timeout=HANG_GUARD_SECONDS)
                self.assert_reads_alike(self.read(path), json.loads(linux.stdout))

    def test_without_the_module_beside_it_the_tool_says_so(self):
        folder = os.path.join(session.scratch, "没有模块")
        os.makedirs(folder, exist_ok=True)
        alone = shutil.copy(TOOL, folder)
        self.assertEqual(self.ocr(self.images[0], program=alone), {
            "success": False,
            "error": "text recognition module orvane_ocr.dll not found in " + windows_path(folder)})

    def test_a_file_that_is_no_image_or_none_at_all_is_an_invalid_image(self):
        garbage = os.path.join(session.scratch, "不是图片.png")
        with open(garbage, "wb") as file:
            file.write(b"\x89PNG\r\n\x1a\n" + b"not really" * 10)
        invalid = {"success": False, "error": "invalid image"}
        self.assertEqual(self.ocr(garbage), invalid)
        self.assertEqual(self.ocr(os.path.join(session.scratch, "没有.png")), invalid)
        self.assertEqual(self.ocr(session.scratch), invalid)


if __name__ == "__main__":
    unittest.main(verbosity=2)
