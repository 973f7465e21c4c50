#!/usr/bin/python3
"""Plays the trainer's browser build in headless Chromium, as a pupil would, and measures it.

Serves the built site on 127.0.0.1, opens it in Chromium (Debian's chromium and chromium-driver,
driven by python3-selenium) and goes through the menu, a range, the needle's sweeps, entries by
touch, keyboard and mouse with their marks, 終　了, a whole quiz to its end, a new start from the
end page, a reload with the server stopped, which the offline cache must answer, and the same folder
opened as files, as from a USB stick. Then every window fitted to the page at the sizes of a
classroom's screens, again when the page turns or zooms with the program running, and drawn at two
device pixels to a CSS pixel and three; the loader's words at each stage of its download; and the
site rebuilt under an open page, then put back, each shown at the very next visit. It fails on any
error in the browser's console. On a touch screen it taps the keypad, 入　　力 and 次 and types on,
composes digits as a Japanese input method does, and looks that the page may be zoomed.

The page's test mode (`?test`) has the program write where each window and control is and how long
each pause took; the test clicks by those names and reads the needle and the marks off the
screen. It prints the figures it measured and writes them to FIGURES (a JSON file) if asked.

It fails when the site sends more than 3.5 MB gzipped, or a first visit shows the menu later than
1.5 s (the median of three, each the first page of a browser of its own); it prints what a class of forty would wait, opening it at once over a 30 Mbps link.

With --trace-pauses, on a build made with WEB_TRACE_PAUSES, it writes to STACKS every distinct
stack the program paused at (tools/web --trace-pauses makes the list of functions asyncify rewrites
from them), and leaves the size and time alone.

With --pauses-only it plays only the paths on which the program pauses (the quiz, the practice, the
connection practice, by mouse, touch and keys), for the site linked with asyncify's checks
(tools/web --checked), and fails on a trap, a pause that never comes back or a needle that never
moved.

usage: browser_test.py SITE_DIR [--figures FIGURES] [--screenshots DIR] [--trace-pauses STACKS]
       browser_test.py SITE_DIR --pauses-only
"""

import argparse
import gzip
import io
import json
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

HERE = os.path.dirname(os.path.abspath(__file__))
SERVE = os.path.join(HERE, "..", "..", "src", "web", "serve.py")
SOURCE = os.path.join(HERE, "..", "..", "src")

MENU = "電圧計メニュー"
QUIZ = "電圧計の読み方"
PRACTICE = "電圧計の読み方　練習"
AMMETER_PRACTICE = "電流計の読み方　練習"
WIRING = "電圧計のつなぎ方　練習"
# The ends of each part, by the node numbers of the circuit's points: how many points a circuit
# has tells its shape (one part, two in series, two in parallel).
PART_ENDS = {6: {"A": (4, 5)}, 8: {"A": (4, 6), "B": (7, 5)}, 10: {"A": (6, 7), "B": (8, 9)}}
SHEET_DIALOG = "練習プリントを作る"
HIGHLIGHT = (0xFF, 0xB0, 0x00)  # the ticks lit on the dial by a worked reading
LIGHT_HIGHLIGHT = (0xC8, 0x40, 0x00)  # the same in the light view
PRACTICE_SIZE = (900, 580)  # the practice window, its meter at (8, 8) 480 x 430 within it
WIRING_SIZE = (1100, 620)  # the connection practice's window
QUESTIONS = 10
STEP_MS = 100
# Its first practice question asks more than 3 V, which throws the needle off the 3V terminal's
# scale; any seed whose first question asks more than 0.1 V would do.
PAUSES_SEED = 1
# Forty pupils open the site at once over one school link: what the site sends (gzipped, as the
# server sends it) and how soon the menu shows on a first visit here are held to what makes that
# bearable.
MOST_SENT_BYTES = 3_500_000
MOST_FIRST_VISIT_MS = 1500
FIRST_VISITS = 3
CLASS = 40
LINK_BITS_PER_S = 30_000_000


def meter_geometry():
    """The pivot and the needle's angles of the drawn meter, from the program's own header."""
    text = open(os.path.join(SOURCE, "meter", "geometry.h"), encoding="utf-8").read()

    def constant(name):
        return float(re.search(rf"\b{name}\s*=\s*([0-9.]+)", text).group(1))

    return {name: constant(name) for name in
            ("kPivotX", "kPivotY", "kFirstAngle", "kAngleStep", "kZero")}


GEOMETRY = meter_geometry()
# Needle position p stands for (kZero - p) thirtieths of full scale.
FULL_SCALE = {"300V": 300, "15V": 15, "3V": 3}


def reading(range_name, position):
    steps = int(GEOMETRY["kZero"]) - position
    value = FULL_SCALE[range_name] * steps / 30
    return f"{value:g}"


def code_of(key):
    return {"ArrowUp": 38, "ArrowDown": 40, "Tab": 9}[key]


class Failure(Exception):
    pass


class Server:
    def __init__(self, site):
        self.process = subprocess.Popen(
            [sys.executable, SERVE, "--port", "0", "--quiet", site],
            stdout=subprocess.PIPE, text=True)
        self.url = self.process.stdout.readline().strip()
        if not self.url.startswith("http://127.0.0.1:"):
            raise Failure(f"the server did not start: {self.url!r}")

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Browser:
    """Headless Chromium with the page's console and the program's reports gathered as they come."""

    def __init__(self, screenshots):
        options = webdriver.ChromeOptions()
        options.binary_location = os.environ.get("CHROMIUM") or shutil.which("chromium")
        self.profile = tempfile.mkdtemp(prefix="voltmeter-browser-")
        for flag in ("--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--window-size=1100,800", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--disable-quic",
                     f"--user-data-dir={self.profile}"):
            options.add_argument(flag)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium refuses to start as root without it
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        driver = os.environ.get("CHROMEDRIVER") or shutil.which("chromedriver")
        self.driver = webdriver.Chrome(service=Service(driver), options=options)
        self.screenshots = screenshots
        self.lines = []  # the program's reports, in order
        self.errors = []
        self.windows = {}
        self.scales = {}  # each window's scale, as it was last fitted to the page
        self.controls = {}  # the controls shown on the window last reported
        self.buttons = set()
        self.texts = {}  # the text each label last painted, by its name
        self.suspensions = set()  # the stacks a traced build wrote at its suspensions

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def check_centred(self, title):
        """A window stands in the middle of the page, as on a desktop."""
        x, y, w, h = self.windows[title]
        width, height = self.driver.execute_script("return [innerWidth, innerHeight];")
        if abs(2 * x + w - width) > 2 or abs(2 * y + h - height) > 2:
            raise Failure(f"the window {title} stands at {x}, {y} ({w} × {h}), not in the "
                          f"middle of the {width} × {height} page")

    def page_size(self, width, height, ratio=1):
        """The page as a screen of that many CSS pixels and device pixels to each would show it."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})

    def refitted(self, title, change):
        """Changes the page by `change` with the program running, and waits for the window to be
        fitted to it again."""
        self.poll()
        self.windows.pop(title, None)
        change()
        self.wait(lambda: title in self.windows, f"the window {title} fitted again")
        self.settle()

    def check_fitted(self, title):
        """The window fills the page across or down, at least 90 % of it, and nothing of it or
        of its controls is off the page. Returns the share of the width and of the height."""
        x, y, w, h = self.windows[title]
        width, height = self.driver.execute_script("return [innerWidth, innerHeight];")
        where = f"the window {title} at {x}, {y} ({w} × {h}) on the {width} × {height} page"
        if w < 0.9 * width and h < 0.9 * height:
            raise Failure(f"{where} fills less than 90 % of its width and of its height")
        for name, (cx, cy, cw, ch) in [(title, (x, y, w, h))] + list(self.controls.items()):
            if cx < 0 or cy < 0 or cx + cw > width or cy + ch > height:
                raise Failure(f"{where}: {name} at {cx}, {cy} ({cw} × {ch}) is cut off")
        self.check_centred(title)
        return round(w / width, 3), round(h / height, 3)

    def keep_stacks(self):
        """The stacks a traced build kept in the page, which its log may have left out."""
        stacks = self.driver.execute_script("return window.voltmeterPauseStacks || [];")
        self.suspensions.update("suspended at " + frames for frames in stacks)

    def restart(self, action, window=MENU):
        """Loads the page anew by `action` and waits for its first window."""
        self.keep_stacks()
        self.poll()
        self.lines.clear()
        self.windows.clear()
        action()
        self.wait(lambda: window in self.windows and self.shown_at() is not None, window)
        self.check_centred(window)

    def shown_at(self):
        """When the menu was shown, in ms from asking for the page."""
        return self.driver.execute_script(
            "const m = performance.getEntriesByName('voltmeter-shown');"
            "return m.length ? m[0].startTime : null;")

    def poll(self):
        for entry in self.driver.get_log("browser"):
            text = entry["message"]
            if entry["level"] == "SEVERE":
                self.errors.append(text)
            match = re.search(r'"((?:[^"\\]|\\.)*)"$', text)
            if not match:
                continue
            line = json.loads(f'"{match.group(1)}"')
            if line.startswith("suspended at "):
                self.suspensions.add(line)
                continue
            self.lines.append(line)
            words = line.split(" ")
            if words[0] in ("window", "control") and len(words) == 7:
                rect = tuple(int(w) for w in words[2:6])
                if words[0] == "window":
                    self.windows[words[1]] = rect
                    # A dialog is no Form: it keeps its size, at a scale of one.
                    self.scales[words[1]] = 1.0 if words[6] == "-" else float(words[6])
                    self.controls = {}  # the controls of this window follow
                    self.buttons = set()
                else:
                    self.controls[words[1]] = rect
                    if words[6] == "button":
                        self.buttons.add(words[1])
            elif words[0] == "hidden":
                self.windows.pop(words[1], None)
            elif words[0] == "text" and len(words) >= 2:
                self.texts[words[1]] = " ".join(words[2:])

    def check_console(self, when):
        self.poll()
        if self.errors:
            raise Failure(f"errors in the browser's console {when}:\n" + "\n".join(self.errors))

    def wait(self, condition, what, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.poll()
            if condition():
                return
            time.sleep(0.05)
        # What the page said last is most of what a run on another machine leaves to go on.
        said = "\n".join(f"  {line}" for line in self.lines[-12:]) or "  (nothing)"
        raise Failure(f"timed out waiting for {what}; the page's last lines:\n{said}")

    def pauses(self):
        return [float(line.split(" ")[2]) for line in self.lines if line.startswith("pause ")]

    def check_pauses_returned(self, when):
        """Every pause begun has come back, once the needle has stopped."""
        begun = sum(1 for line in self.lines if line.startswith("pausing "))
        if begun != len(self.pauses()):
            raise Failure(f"{begun - len(self.pauses())} of {begun} pauses never came back {when}")

    def settle_after(self, before, what, timeout=10):
        """Waits for a needle to start moving after an action, past the `before` pauses seen until
        then, and then to stop: a page still busy with the action may begin its sweep later than
        settle's quiet half second."""
        self.wait(lambda: len(self.pauses()) > before, what, timeout)
        self.settle()

    def settle(self, quiet=0.5):
        """Waits until the needle has stopped: no pause has begun for `quiet` seconds."""
        count, since = -1, time.monotonic()
        while time.monotonic() - since < quiet:
            time.sleep(0.05)
            self.poll()
            now = len(self.pauses())
            if now != count:
                count, since = now, time.monotonic()

    def centre(self, name):
        x, y, w, h = self.controls[name]
        return x + w / 2, y + h / 2

    def click(self, name):
        x, y = self.centre(name)
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved" else "none",
                "clickCount": 1 if kind != "mouseMoved" else 0})
        time.sleep(0.05)

    def tap(self, name):
        x, y = self.centre(name)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": "touchEnd", "touchPoints": []})
        time.sleep(0.05)

    def type(self, text):
        for char in text:
            code = "Period" if char == "." else f"Digit{char}"
            key = {"type": "keyDown", "key": char, "code": code, "text": char,
                   "windowsVirtualKeyCode": 190 if char == "." else ord(char)}
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", key)
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {**key, "type": "keyUp"})
        time.sleep(0.05)

    def press_key(self, key, code):
        event = {"type": "keyDown", "key": key, "code": code, "windowsVirtualKeyCode": code_of(key)}
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", event)
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {**event, "type": "keyUp"})
        time.sleep(0.05)

    def press_space_on(self, name):
        """Tabs to the button `name` as the page's focus reports, then presses it with the space
        bar, as a pupil who keeps to the keyboard does."""
        for _ in range(12):
            self.poll()
            if [line for line in self.lines if line.startswith("focus ")][-1:] == [f"focus {name}"]:
                break
            self.press_key("Tab", "Tab")
        else:
            raise Failure(f"the Tab key never brought the focus to {name}")
        key = {"type": "keyDown", "key": " ", "code": "Space", "text": " ",
               "windowsVirtualKeyCode": 32}
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", key)
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {**key, "type": "keyUp"})
        time.sleep(0.05)

    def press_return(self):
        key = {"type": "keyDown", "key": "Enter", "code": "Enter", "text": "\r",
               "windowsVirtualKeyCode": 13}
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", key)
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {**key, "type": "keyUp", "text": ""})
        time.sleep(0.05)

    def screen(self, name=None):
        png = self.driver.get_screenshot_as_png()
        if self.screenshots and name:
            with open(os.path.join(self.screenshots, f"{name}.png"), "wb") as out:
                out.write(png)
        return Image.open(io.BytesIO(png)).convert("RGB")

    def page_state(self):
        return self.driver.execute_script(
            "const s = document.getElementById('status');"
            "return {hidden: s.hidden, message: document.getElementById('message').textContent};")


def needle_position(image, origin, scale, controls):
    """The needle position drawn on the quiz window, shown at `scale`: the candidate line along
    which a pixel stands out from those on both sides of it, where no control covers the
    drawing."""
    ox, oy = origin
    px, py = GEOMETRY["kPivotX"] * scale, GEOMETRY["kPivotY"] * scale

    def differs(a, b):
        return sum(abs(u - v) for u, v in zip(image.getpixel(a), image.getpixel(b))) > 200

    def covered(x, y):
        return any(cx - 1 <= x <= cx + w and cy - 1 <= y <= cy + h
                   for cx, cy, w, h in controls.values())

    scores = {}
    for p in range(1, int(GEOMETRY["kZero"]) - 1):
        angle = GEOMETRY["kFirstAngle"] + GEOMETRY["kAngleStep"] * p
        dx, dy = math.cos(angle), -math.sin(angle)
        hits = samples = 0.0
        for r in range(40, 126, 3):  # inside the scale, clear of its ticks
            x, y = ox + px + r * scale * dx, oy + py + r * scale * dy
            if covered(x, y):
                continue
            samples += 1
            # The drawn line may stand half a pixel either side of the ideal one.
            for shift, weight in ((0, 1.0), (1, 0.5), (-1, 0.5)):
                at = (round(x + shift * dy), round(y - shift * dx))
                away = 4 * scale
                sides = [(round(at[0] + s * dy * away), round(at[1] - s * dx * away))
                         for s in (1, -1)]
                if all(differs(at, side) for side in sides):
                    hits += weight
                    break
        scores[p] = hits / samples if samples else 0.0
    best = max(scores, key=scores.get)
    others = max(score for p, score in scores.items() if abs(p - best) > 1)
    if scores[best] < 0.4 or others > scores[best] - 0.3:
        raise Failure(f"no single needle on the dial of the window at {origin} (scores {scores})")
    return best


def play_wiring(b, page):
    """One question of the connection practice by taps, on `page` (an address with its query):
    the voltmeter across the part the question names, its + end where the current enters, a −
    terminal, the switch, a reading; then the mark and the next question."""
    b.restart(lambda: b.driver.get(page + "&connect"), WIRING)
    b.wait(lambda: "Question" in b.texts, "the connection practice's question")
    part = re.search(r"(?:豆電球|抵抗器)([AB])", b.texts["Question"])
    points = sum(1 for name in b.controls if name.startswith("Point_"))
    if not part or points not in PART_ENDS:
        raise Failure(f"no circuit asked about: {b.texts['Question']!r}, {points} points")
    plus, minus = PART_ENDS[points][part.group(1)]
    b.tap(f"Point_{plus}")
    b.tap(f"Point_{minus}")
    b.wait(lambda: "End_0" in b.controls, "the voltmeter's ends to choose from")
    b.tap("End_0")
    b.tap("Terminal_1")  # 15V: every voltage asked stays under it
    b.settle()
    b.tap("Switch")
    b.settle()
    b.wait(lambda: "正しくつなげました" in b.texts.get("Verdict", ""), "a right connection")
    b.tap("Text8")
    for char in "1.00":
        b.tap("Command2_11" if char == "." else f"Command2_{char}")
    b.tap("Command4")
    time.sleep(0.3)
    image = b.screen("wiring")
    if mark_of(image, b.controls["Text4_0"]) == "":
        raise Failure("the connection practice marked no reading")
    b.tap("Command3")
    b.wait(lambda: b.texts.get("Question", "").startswith("問題2"),
           "the connection practice's second question")
    b.tap("Command1")
    b.wait(lambda: not b.page_state()["hidden"], "the end page of the connection practice")
    b.check_console("in the connection practice")


# A page's speechSynthesis with voices that come when the test says, and a speak() that only
# records what it is given. The utterance is a plain object, for the voice set on it is no
# SpeechSynthesisVoice.
FAKE_VOICES = """
(() => {
  const voices = [{name: 'Samantha', lang: 'en-US'}];
  const synthesis = new EventTarget();
  Object.assign(synthesis, {said: [], cancels: 0, speaking: false, pending: false,
    getVoices: () => voices.slice(),
    speak: (u) => {
      synthesis.said.push({text: u.text, lang: u.lang, voice: u.voice && u.voice.name});
      synthesis.speaking = true;
    },
    cancel: () => { synthesis.cancels += 1; synthesis.speaking = false; }});
  Object.defineProperty(window, 'speechSynthesis', {configurable: true, get: () => synthesis});
  window.SpeechSynthesisUtterance = class {
    constructor(text) { this.text = text; this.voice = null; this.lang = ''; }
  };
  window.voltmeterJapaneseVoiceArrives = () => {
    voices.push({name: 'Kyoko', lang: 'ja-JP'});
    synthesis.dispatchEvent(new Event('voiceschanged'));
  };
})();
"""


def read_aloud(b, url):
    """読み上げ: not on a page without a Japanese voice; on one whose Japanese voice comes late,
    shown when it comes, saying what the practice shows with its units as words, a second press
    stopping it, and the digits typed next going to the entry box."""
    b.restart(lambda: b.driver.get(url + "?test&practice"), PRACTICE)
    b.settle()
    langs = b.driver.execute_script(
        "return window.speechSynthesis ? speechSynthesis.getVoices().map(v => v.lang) : [];")
    if not any(lang.startswith("ja") for lang in langs) and "Speak" in b.controls:
        raise Failure(f"読み上げ is shown on a page whose voices are {langs}")

    script = b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                      {"source": FAKE_VOICES})
    try:
        b.restart(lambda: b.driver.get(url + "?test&practice"), PRACTICE)
        b.settle()
        if "Speak" in b.controls:
            raise Failure("読み上げ is shown before a Japanese voice has come")
        b.driver.execute_script("voltmeterJapaneseVoiceArrives();")
        b.wait(lambda: "Speak" in b.controls, "読み上げ once a Japanese voice has come")
        b.click("Terminal_1")
        b.settle()
        b.click("Text8")
        b.click("Speak")
        said = b.driver.execute_script("return speechSynthesis.said;")
        if len(said) != 1 or said[0]["lang"] != "ja-JP" or said[0]["voice"] != "Kyoko":
            raise Failure(f"読み上げ asked the page to say {said}")
        text = said[0]["text"]
        if "15ボルトのマイナス端子につないでいます" not in text or "－" in text or "V" in text:
            raise Failure(f"読み上げ said {text!r}")
        cancels = b.driver.execute_script("return speechSynthesis.cancels;")
        b.click("Speak")
        if (b.driver.execute_script("return speechSynthesis.said.length;") != 1
                or b.driver.execute_script("return speechSynthesis.cancels;") != cancels + 1):
            raise Failure("a second press of 読み上げ did not stop the voice")
        b.type("7")
        wait_text(b, "Text8", "7", "typed after 読み上げ was clicked")
        b.check_console("reading aloud")
    finally:
        b.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                 {"identifier": script["identifier"]})


def furigana_in_the_practices(b, url):
    """ふりがな turned on in the practice by a tap: the window laid out anew, taller, for the
    readings over its lines, still fitted to the page, and the practice still plays: a terminal
    tapped, the needle swung, an entry marked. つなぎ方の練習 opened from it has ふりがな too, as
    has the one asked for by the page's address."""
    b.restart(lambda: b.driver.get(url + "?test&practice"), PRACTICE)
    x, y, w, h = b.windows[PRACTICE]
    b.refitted(PRACTICE, lambda: b.tap("Furigana"))
    _, _, rw, rh = b.windows[PRACTICE]
    if rh * w <= 1.1 * h * rw:
        raise Failure(f"with ふりがな the practice is {rw} × {rh}, not taller than {w} × {h}")
    b.check_fitted(PRACTICE)
    # The 300V terminal, where no question's needle is thrown past the scale and so an entry is
    # always marked: on 3V a larger voltage asks for another terminal first.
    b.tap("Terminal_2")
    b.settle()
    b.wait(lambda: "300Vの－端子につないでいます" in b.texts.get("Connection", ""),
           "the terminal connected with ふりがな")
    for char in "999":
        b.tap(f"Command2_{char}")
    b.tap("Command4")
    b.wait(lambda: b.texts.get("Verdict", "").startswith("×"), "the mark with ふりがな")
    b.screen("practice-furigana")
    b.check_console("in the practice with ふりがな")

    def taller(title, size):
        _, _, ww, wh = b.windows[title]
        if wh * size[0] <= 1.05 * ww * size[1]:
            raise Failure(f"{title} opened with ふりがな is {ww} × {wh}, laid out as without it")

    b.tap("Wiring")
    b.wait(lambda: WIRING in b.windows, "つなぎ方の練習 opened from the practice")
    taller(WIRING, WIRING_SIZE)
    b.check_console("in つなぎ方の練習 opened with ふりがな")
    b.restart(lambda: b.driver.get(url + "?test&connect&furigana"), WIRING)
    taller(WIRING, WIRING_SIZE)
    b.check_fitted(WIRING)
    b.check_console("in つなぎ方の練習 asked for with ふりがな")


def mark_of(image, rect):
    """○ or × in a mark box, or '' when it is empty: a × has ink at its centre, a ○ around it."""
    x, y, w, h = rect
    background = image.getpixel((x + 3, y + 3))

    def ink(px, py):
        return sum(abs(a - b) for a, b in zip(image.getpixel((px, py)), background)) > 250

    # The ring of a ○ leaves a tenth of the box either side of its centre empty at any scale,
    # where the strokes of a × cross.
    cx, cy = x + w // 2, y + h // 2
    near = range(-max(1, round(w / 10)), max(1, round(w / 10)) + 1)
    if any(ink(cx + dx, cy + dy) for dx in near for dy in near):
        return "×"
    inside = [(px, py) for px in range(x + 3, x + w - 3) for py in range(y + 3, y + h - 3)]
    return "○" if any(ink(px, py) for px, py in inside) else ""


# Page sizes of the classroom: a projector or a whiteboard, a school laptop, a tablet held
# across and upright.
PAGES = [(1920, 1080), (1366, 768), (1024, 768), (768, 1024)]
# What a fingertip hits surely, in CSS pixels.
LEAST_BUTTON = 44
# The quiz's meter drawn on black, and what the needle's Xor makes of it.
DIAL_COLOURS = {(0, 0, 0), (255, 255, 255), (255, 0, 255), (255, 0, 0), (0, 255, 0), (0, 255, 255)}


def fitted_windows(b, play, url, figures):
    """Every window fitted to every page size, again when the page turns with the program
    running, and drawn at the device's resolution. Returns the practice's buttons that are too
    low at 1024 × 768, to report at the end."""
    low_buttons = []
    for width, height in PAGES:
        size = f"{width}x{height}"
        b.page_size(width, height)
        b.restart(lambda: b.driver.get(url + "?test"))
        b.settle()
        figures[f"fit_{size}_menu"] = b.check_fitted(MENU)
        play.start(1)
        b.settle()
        figures[f"fit_{size}_quiz"] = b.check_fitted(QUIZ)
        b.screen(f"fitted-quiz-{size}")
        b.restart(lambda: b.driver.get(url + "?test&practice"), PRACTICE)
        b.settle()
        figures[f"fit_{size}_practice"] = b.check_fitted(PRACTICE)
        b.screen(f"fitted-practice-{size}")
        if (width, height) == (1024, 768):
            heights = {name: b.controls[name][3] for name in b.buttons}
            figures["practice_button_height_min_1024x768"] = min(heights.values())
            low_buttons = sorted(f"{name} {h} px" for name, h in heights.items()
                                 if h < LEAST_BUTTON)
        b.check_console(f"fitted to {size}")

    # A tablet turned upright while the practice runs: fitted anew, not left where it was.
    b.page_size(1024, 768)
    b.restart(lambda: b.driver.get(url + "?test&practice"), PRACTICE)
    b.refitted(PRACTICE, lambda: b.page_size(768, 1024))
    figures["fit_turned_to_768x1024_practice"] = b.check_fitted(PRACTICE)
    # The browser's own zoom is a page of fewer CSS pixels, each of more device pixels.
    b.refitted(PRACTICE, lambda: b.page_size(640, 853, 1.2))
    figures["fit_zoomed_practice"] = b.check_fitted(PRACTICE)

    # Two and three device pixels to each CSS pixel: the canvas has that many times the pixels
    # across and down, and the meter is drawn at that resolution: on the body beside the pivot,
    # clear of every caption, only the meter's colours, none smoothed between them.
    for ratio in (2, 3):
        b.page_size(1024, 768, ratio)
        b.restart(lambda: b.driver.get(url + "?test"))
        play.start(2)
        b.settle()
        backing = b.driver.execute_script(
            "const c = document.getElementById('screen');"
            "return [c.width, c.height, c.clientWidth, c.clientHeight];")
        figures[f"canvas_at_ratio_{ratio}"] = backing
        if backing[0] != ratio * backing[2] or backing[1] != ratio * backing[3]:
            raise Failure(f"at {ratio} device pixels a CSS pixel the canvas is {backing[0]} × "
                          f"{backing[1]} for {backing[2]} × {backing[3]} CSS pixels")
        image = b.screen(f"ratio-{ratio}-quiz")
        x, y, _, _ = b.windows[QUIZ]
        s = b.scales[QUIZ]
        foreign = {image.getpixel((px, py))
                   for px in range(round(ratio * (x + 300 * s)), round(ratio * (x + 380 * s)))
                   for py in range(round(ratio * (y + 200 * s)), round(ratio * (y + 380 * s)))}
        foreign -= DIAL_COLOURS
        if image.size[0] != ratio * 1024 or foreign:
            raise Failure(f"the meter at {ratio} device pixels a CSS pixel is not sharp: a "
                          f"{image.size[0]} px wide screenshot, colours {sorted(foreign)[:8]}")
        b.check_console(f"at {ratio} device pixels a CSS pixel")
    b.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    return low_buttons


# Kept by the page from its first script on: what the loader says at each change, and the
# percentage beside it.
STAGE_RECORDER = """
window.voltmeterStages = [];
new MutationObserver(() => {
  const message = document.getElementById('message'), percent = document.getElementById('percent');
  if (!message || !percent) return;
  const stage = [message.textContent, percent.hidden ? '' : percent.textContent];
  const last = window.voltmeterStages[window.voltmeterStages.length - 1];
  if (!last || last[0] !== stage[0] || last[1] !== stage[1]) window.voltmeterStages.push(stage);
}).observe(document, {subtree: true, childList: true, characterData: true, attributes: true});
"""
BUILD_MARK = '<meta name="voltmeter-build" content="{}">'


def check_stages(stages):
    """The loader says 読み込み中… while the program comes, with its share, and 準備中… only
    once all of it is here. Returns how many shares it showed on the way."""
    shares = [int(percent.split(" ")[0]) for message, percent in stages
              if message == "読み込み中…" and percent]
    for message, percent in stages:
        if message == "準備中…" and percent != "100 %":
            raise Failure(f"the loader says 準備中… at {percent} of the download: {stages}")
    if not any(1 <= share <= 99 for share in shares):
        raise Failure(f"the loader showed no share of the download under 読み込み中…: {stages}")
    return len(set(shares))


def updates(b, site, figures):
    """The site rebuilt under an open page, even dated before the one it replaces, as a build put
    back from a copy is: the very next visit shows it, through the offline cache and the
    browser's own, and so does the next after the first build is put back again."""
    scratch = tempfile.mkdtemp(prefix="voltmeter-site-")
    served = os.path.join(scratch, "site")
    shutil.copytree(site, served)
    index, worker = os.path.join(served, "index.html"), os.path.join(served, "sw.js")
    first = {path: (open(path, "rb").read(), os.stat(path)) for path in (index, worker)}
    server = Server(served)
    recorder = b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                        {"source": STAGE_RECORDER})

    def visit():
        b.restart(lambda: b.driver.get(server.url + "?test"))
        return b.driver.execute_script(
            "const m = document.querySelector('meta[name=voltmeter-build]');"
            "return m ? m.content : 'A';")

    def cache_version():
        return b.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "caches.keys().then((keys) => done(keys.filter("
            "(key) => key.startsWith('voltmeter-trainer-'))));")

    try:
        if visit() != "A":
            raise Failure("the first build is not what its first visit shows")
        figures["loader_shares_shown"] = check_stages(
            b.driver.execute_script("return window.voltmeterStages;"))
        b.wait(lambda: b.driver.execute_script("return !!navigator.serviceWorker.controller"),
               "the offline cache of the first build")
        b.wait(lambda: len(cache_version()) == 1, "the first build kept")
        kept = cache_version()

        # Build B: another page and so another version of the worker, dated an hour earlier.
        page = first[index][0]
        version = re.search(rb'const VERSION = "([0-9a-f]+)"', first[worker][0]).group(1)
        other = version[::-1] if version[::-1] != version else b"0" * len(version)
        with open(index, "wb") as out:
            out.write(page.replace(b"<head>", b"<head>\n" + BUILD_MARK.format("B").encode(), 1))
        with open(worker, "wb") as out:
            out.write(first[worker][0].replace(version, other))
        for path in (index, worker):
            os.utime(path, (first[path][1].st_atime - 3600, first[path][1].st_mtime - 3600))
        if visit() != "B":
            raise Failure("a rebuilt site is not what the next visit shows")
        b.wait(lambda: len(cache_version()) == 1 and cache_version() != kept,
               "the rebuilt site kept in place of the first")

        # Build A put back, with its own dates.
        for path, (data, stat) in first.items():
            with open(path, "wb") as out:
                out.write(data)
            os.utime(path, ns=(stat.st_atime_ns, stat.st_mtime_ns))
        if visit() != "A":
            raise Failure("a build put back is not what the next visit shows")
        b.check_console("while the site was rebuilt under the page")
    finally:
        b.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                 {"identifier": recorder["identifier"]})
        server.stop()
        shutil.rmtree(scratch, ignore_errors=True)


def texts(b, name):
    """What the text box `name` has held, in order, as the program reported it."""
    b.poll()
    prefix = f"text {name} "
    return [line[len(prefix):] for line in b.lines if line.startswith(prefix) or line == prefix[:-1]]


def wait_text(b, name, text, what):
    b.wait(lambda: texts(b, name)[-1:] == [text], f"{what}: {name} holding {text!r} "
           f"(it held {texts(b, name)[-3:]})", timeout=10)


def active_element(b):
    return b.driver.execute_script(
        "const a = document.activeElement;"
        "return a ? [a.tagName, a.getAttribute('inputmode') || ''] : ['', ''];")


def first_visit(b, url):
    """The menu on the first page of a browser of its own, which has seen neither the site nor
    any page: later pages of the same browser find the program compiled already. Returns when
    the menu was shown, in ms, and the bytes sent and unpacked."""
    b.restart(lambda: b.driver.get(url + "?test"))
    b.check_console("while starting")
    resources = b.driver.execute_script(
        "return performance.getEntriesByType('navigation').concat("
        "performance.getEntriesByType('resource')).map(r => [r.transferSize, r.decodedBodySize]);")
    return b.shown_at(), sum(r[0] for r in resources), sum(r[1] for r in resources)


def in_a_browser_of_its_own(measure):
    browser = Browser(None)
    try:
        return measure(browser)
    finally:
        browser.quit()


def typing_on_the_page(b, url, figures):
    """A tablet's taps, its number pad and its focus, a Japanese input method's digits, and a page
    the pupil may zoom."""
    # A touch screen, on a system where Qt brings up the screen's keyboard with a hidden field of
    # its own: a tap on the entry box gives the field the focus, and asks for the number pad.
    agent = b.driver.execute_script("return navigator.userAgent;")
    b.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                             {"enabled": True, "maxTouchPoints": 5})
    b.driver.execute_cdp_cmd("Emulation.setUserAgentOverride",
                             {"userAgent": agent, "platform": "Win32"})
    try:
        b.restart(lambda: b.driver.get(url + "?test"))
        play = Play(b)
        play.start(1)
        b.settle()
        b.tap("Text8")
        tag, mode = active_element(b)
        figures["touch_entry_focus"] = f"{tag} {mode}"
        if tag != "INPUT" or mode != "decimal":
            raise Failure(f"a tap on the entry box leaves the focus on {tag} with inputmode "
                          f"{mode!r}, not on a field that asks for the number pad")
        for key in ("Command2_1", "Command2_2"):
            b.tap(key)
        wait_text(b, "Text8", " 1 2", "the keypad tapped")  # each key writes its digit as Str does
        # 入　　力 and 次 tapped: the keys typed next still reach the entry box.
        b.tap("Command4")
        b.type("3")
        wait_text(b, "Text8", " 1 23", "typed after 入　　力 was tapped")
        b.settle()
        # A mouse on the same machine: the button clicked took the focus from the entry box, and
        # Qt's field gave it to the page.
        b.click("Command3")
        wait_text(b, "Text8", "", "次 clicked")
        b.settle()
        b.type("45")
        b.press_return()
        wait_text(b, "Text6", "45", "typed and entered after 次 was clicked")
        if active_element(b)[0] in ("BODY", ""):
            raise Failure("the page has the focus after 次, not the program")
        b.settle()
        b.click("Command3")
        b.settle()
        b.click("Command2_6")
        b.type("7")
        wait_text(b, "Text8", " 67", "typed after a key of the keypad was clicked")
        # The field blurred by the page itself: the focus comes back to it, not to the page.
        b.driver.execute_script("document.activeElement.blur();")
        time.sleep(0.2)
        if active_element(b) != ["INPUT", "decimal"]:
            raise Failure(f"the focus lost to the page stays on {active_element(b)}")
        b.check_console("typing on a touch screen")
    finally:
        b.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        b.driver.execute_cdp_cmd("Emulation.setUserAgentOverride", {"userAgent": agent})

    # A Japanese input method in あ mode composes full-width digits in the canvas; they reach the
    # entry box half-width, and the canvas keeps none of them.
    b.restart(lambda: b.driver.get(url + "?test"))
    Play(b).start(1)
    b.settle()
    b.click("Text8")
    for text in ("１", "１２", "１２．"):
        b.driver.execute_cdp_cmd("Input.imeSetComposition", {
            "text": text, "selectionStart": len(text), "selectionEnd": len(text)})
    b.driver.execute_cdp_cmd("Input.insertText", {"text": "１２．"})
    wait_text(b, "Text8", "12.", "composed by the input method")
    b.driver.execute_cdp_cmd("Input.insertText", {"text": "５"})  # picked, not composed
    wait_text(b, "Text8", "12.5", "put in by the input method")
    left = b.driver.execute_script(
        "return document.getElementById('screen').textContent;")
    if left:
        raise Failure(f"the canvas keeps what the input method wrote: {left!r}")
    b.press_return()
    wait_text(b, "Text6", "12.5", "the composed entry entered")
    b.check_console("typing with an input method")

    # The page may be zoomed with two fingers; a double tap stays two taps.
    viewport = b.driver.execute_script(
        "return document.querySelector('meta[name=viewport]').content;")
    touch = b.driver.execute_script(
        "return getComputedStyle(document.getElementById('screen')).touchAction;")
    figures["viewport"], figures["canvas_touch_action"] = viewport, touch
    if "user-scalable=no" in viewport or "maximum-scale" in viewport:
        raise Failure(f"the page cannot be zoomed: viewport {viewport!r}")
    if touch not in ("manipulation", "pinch-zoom"):
        raise Failure(f"the canvas takes touches as {touch!r}: a pinch or a double tap there")


# Counts what the page's WebGL draws, from before the program starts: each clearing of the
# canvas, which begins each of Qt's frames, with the area it is held to by a scissor, if any.
COUNT_DRAWING = r"""
(() => {
  const drawn = { frames: 0, whole: 0, pixels: 0 };
  window.voltmeterDrawn = drawn;
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
    const { clear, enable, disable, scissor } = proto;
    proto.enable = function (what) {
      if (what === this.SCISSOR_TEST) this.voltmeterScissored = true;
      return enable.apply(this, arguments);
    };
    proto.disable = function (what) {
      if (what === this.SCISSOR_TEST) this.voltmeterScissored = false;
      return disable.apply(this, arguments);
    };
    proto.scissor = function (x, y, w, h) {
      this.voltmeterBox = w * h;
      return scissor.apply(this, arguments);
    };
    proto.clear = function () {
      drawn.frames++;
      if (this.voltmeterScissored) {
        drawn.pixels += this.voltmeterBox;
      } else {
        drawn.whole++;
        drawn.pixels += this.drawingBufferWidth * this.drawingBufferHeight;
      }
      return clear.apply(this, arguments);
    };
  }
})();
"""


def idle_painting(b, url, figures):
    """A quiz waiting for the pupil's entry, the caret blinking in it: for a few seconds Qt paints
    the entry box alone, and the canvas is drawn again there alone, never whole."""
    script = b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                      {"source": COUNT_DRAWING})
    try:
        b.restart(lambda: b.driver.get(url + "?test"))
        Play(b).start(1)
        b.settle()
        b.click("Text8")
        time.sleep(0.5)
        b.poll()
        since = len(b.lines)
        before = b.driver.execute_script("return Object.assign({}, voltmeterDrawn);")
        time.sleep(3)
        after = b.driver.execute_script("return Object.assign({}, voltmeterDrawn);")
        b.poll()
    finally:
        b.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                 {"identifier": script["identifier"]})
    drawn = {key: after[key] - before[key] for key in after}
    painted = [line.split(" ") for line in b.lines[since:] if line.startswith("painted ")]
    box = b.controls["Text8"]
    figures["idle_frames_in_3_s"] = drawn["frames"]
    figures["idle_drawn_px_in_3_s"] = drawn["pixels"]
    figures["idle_painted_px_in_3_s"] = sum(int(words[-1]) for words in painted)
    # The caret blinks twice a second, and each blink is painted and shown.
    if len(painted) < 4 or drawn["frames"] < 4:
        raise Failure(f"the caret did not blink: {len(painted)} paintings and "
                      f"{drawn['frames']} frames in 3 s")
    for words in painted:
        x, y, w, h = (int(word) for word in words[-5:-1])
        if words[1] != QUIZ or x < box[0] or y < box[1] or x + w > box[0] + box[2] or \
                y + h > box[1] + box[3]:
            raise Failure(f"idle, {' '.join(words[1:-5])} was painted at {x}, {y} ({w} × {h}), "
                          f"beyond the entry box at {box}")
    if drawn["whole"]:
        raise Failure(f"idle, the whole canvas was drawn {drawn['whole']} times in 3 s")
    ratio = b.driver.execute_script("return devicePixelRatio;")
    if drawn["pixels"] > drawn["frames"] * box[2] * box[3] * ratio * ratio:
        raise Failure(f"idle, {drawn['pixels']} pixels were drawn in {drawn['frames']} frames, "
                      f"more than the entry box each time")
    b.check_console("idle")


def pinch_zoom(b, url, figures):
    """Two fingers spread on the canvas zoom the page and type nothing, even on a key of the
    keypad; a tap after it still types."""
    b.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                             {"enabled": True, "maxTouchPoints": 5})
    try:
        b.restart(lambda: b.driver.get(url + "?test"))
        Play(b).start(1)
        b.settle()
        b.tap("Command2_10")
        b.tap("Command2_4")
        wait_text(b, "Text8", " 4", "a key tapped")
        x, y = b.centre("Command2_5")
        touch = b.driver.execute_cdp_cmd
        touch("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [
            {"x": x - 10, "y": y, "id": 0}, {"x": x + 10, "y": y, "id": 1}]})
        for step in range(1, 21):
            touch("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [
                {"x": x - 10 - 8 * step, "y": y, "id": 0}, {"x": x + 10 + 8 * step, "y": y, "id": 1}]})
            time.sleep(0.016)
        touch("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        time.sleep(0.5)
        scale, left, top = b.driver.execute_script(
            "return [visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop];")
        figures["pinch_zoom_scale"] = round(scale, 2)
        if scale < 1.5:
            raise Failure(f"two fingers spread on the canvas left the page at a scale of {scale}")
        if texts(b, "Text8")[-1:] != [" 4"]:
            raise Failure(f"the pinch typed: the entry box holds {texts(b, 'Text8')[-1:]}")
        # The same key, where the zoomed page now shows it.
        touch("Input.dispatchTouchEvent", {"type": "touchStart",
                                           "touchPoints": [{"x": x - left, "y": y - top}]})
        touch("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        wait_text(b, "Text8", " 4 5", "a key tapped on the zoomed page")
        b.check_console("pinching")
    finally:
        b.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})


class Play:
    def __init__(self, browser):
        self.b = browser

    def quiz_origin(self):
        x, y, _, _ = self.b.windows[QUIZ]
        return x, y

    def question(self, range_name, number, answer_right, how):
        """Answers the question the needle shows, and checks the mark it gets."""
        b = self.b
        b.settle()
        image = b.screen(f"question-{range_name}-{number}")
        position = needle_position(image, self.quiz_origin(), b.scales[QUIZ], b.controls)
        right = reading(range_name, position)
        entry = right if answer_right else f"{float(right) + FULL_SCALE[range_name] / 30:g}"
        b.click("Command2_10")  # クリア: an entry left from a quiz that was left stays in the box
        if how == "keyboard":
            b.click("Text8")
            b.type(entry)
            b.press_return()
        else:
            press = b.tap if how == "touch" else b.click
            for char in entry:
                press("Command2_11" if char == "." else f"Command2_{char}")
            press("Command4")
        time.sleep(0.3)
        image = b.screen(f"marked-{range_name}-{number}")
        mark = mark_of(image, b.controls[f"Text4_{number}"])
        expected = "○" if answer_right else "×"
        if mark != expected:
            raise Failure(f"{range_name} question {number + 1}: entered {entry} for needle "
                          f"position {position} ({right} V) by {how}, marked {mark!r}, "
                          f"expected {expected}")
        b.settle()  # the hold after a wrong entry, and the sweep back

    def start(self, range_index):
        b = self.b
        b.click(f"Command1_{range_index}")
        b.wait(lambda: QUIZ in b.windows and "Text4_0" in b.controls, "the quiz window")
        b.check_centred(QUIZ)


def lit_pixels(image, window, colour):
    """The pixels of the practice's meter in `colour`, give or take the screen's rounding."""
    x, y, w, h = window
    sx, sy = w / PRACTICE_SIZE[0], h / PRACTICE_SIZE[1]
    return sum(1 for px in range(x + round(8 * sx), x + round(488 * sx))
               for py in range(y + round(8 * sy), y + round(438 * sy))
               if all(abs(a - b) <= 8 for a, b in zip(image.getpixel((px, py)), colour)))


def gzip_size(path):
    """What serve.py sends of a file gzipped: the build's own copy, or what it makes."""
    if os.path.exists(path + ".gz"):
        return os.path.getsize(path + ".gz")
    with open(path, "rb") as data:
        return len(gzip.compress(data.read(), compresslevel=9, mtime=0))


def site_sizes(site):
    """What a server sends of the whole site, gzipped as serve.py does for every browser and with
    brotli's copies where the browser takes them; what the site holds unpacked, and the part of
    that which only a page opened from a folder reads; and what the compressed copies beside the
    big files weigh, which are another form of the same files and no more to download."""
    sizes = dict.fromkeys(("sent", "sent_br", "unpacked", "folder_only", "precompressed"), 0)
    compressed = {".wasm", ".js", ".html", ".webmanifest", ".txt", ".ttf"}
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            if name.endswith((".gz", ".br")):
                sizes["precompressed"] += os.path.getsize(path)
                continue
            sizes["unpacked"] += os.path.getsize(path)
            if name.endswith(".wasm.js"):
                sizes["folder_only"] += os.path.getsize(path)
            elif os.path.splitext(name)[1] in compressed:
                sizes["sent"] += gzip_size(path)
                sizes["sent_br"] += (os.path.getsize(path + ".br") if os.path.exists(path + ".br")
                                     else gzip_size(path))
            else:
                sizes["sent"] += os.path.getsize(path)
                sizes["sent_br"] += os.path.getsize(path)
    return sizes


def classroom(site, figures):
    """A first visit over the school's link, for one pupil with the link to themselves, in a
    fresh browser; and from it the wait of the last of a class that opens the site at once, when
    everything the others are sent shares the same link."""
    server, browser = Server(site), Browser(None)
    try:
        browser.driver.execute_cdp_cmd("Network.enable", {})
        browser.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 20, "downloadThroughput": LINK_BITS_PER_S / 8,
            "uploadThroughput": LINK_BITS_PER_S / 8})
        browser.restart(lambda: browser.driver.get(server.url + "?test"))
        alone = browser.shown_at()
        sent = browser.driver.execute_script(
            "return performance.getEntriesByType('navigation').concat("
            "performance.getEntriesByType('resource')).reduce((n, r) => n + r.transferSize, 0);")
        browser.check_console("on a first visit over the school's link")
    finally:
        browser.quit()
        server.stop()
    figures["link_menu_shown_ms_one_pupil"] = round(alone)
    figures[f"link_menu_shown_s_{CLASS}_pupils"] = round(
        (alone + (CLASS - 1) * sent * 8 / LINK_BITS_PER_S * 1000) / 1000, 1)


def result_code(b, url):
    """A practice round to its end, its 結果をコピー read back from the page's clipboard, and that
    line decoded by the teacher's page, decode.html, offline as the rest."""
    b.driver.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": url.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    b.restart(lambda: b.driver.get(url + "?test&practice"), PRACTICE)
    for _ in range(QUESTIONS):
        b.click("Terminal_2")
        b.settle()
        b.click("Command2_1")
        b.click("Command4")
        b.click("Command3")
        b.settle()
    # Hidden until the round's end, the button was not among the controls the window reported:
    # where the layout puts it, 624, 130, 132 x 40 in the window's own pixels.
    x, y, w, h = b.windows[PRACTICE]
    b.controls["Copy"] = (x + round(624 * w / PRACTICE_SIZE[0]),
                          y + round(130 * h / PRACTICE_SIZE[1]),
                          round(132 * w / PRACTICE_SIZE[0]), round(40 * h / PRACTICE_SIZE[1]))
    b.click("Copy")
    time.sleep(0.3)
    b.screen("practice-result")
    line = b.driver.execute_async_script(
        "const done = arguments[0];"
        "navigator.clipboard.readText().then(done, e => done('failed: ' + e));")
    match = re.fullmatch(r"電圧計の読み方 練習 ○(\d+) △(\d+) ×(\d+) コード ([0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{4})",
                         line)
    if not match or sum(int(n) for n in match.groups()[:3]) != QUESTIONS:
        raise Failure(f"結果をコピー put {line!r} on the clipboard")
    b.click("Command1")
    b.check_console("in the practice's round to its result")

    b.driver.get(url + "decode.html")
    b.driver.find_element("id", "codes").send_keys(line + "\n0000-0000-0001")
    b.driver.find_element("id", "read").click()
    cells = [td.text for td in b.driver.find_elements("css selector", "#table tbody td")]
    if cells[:1] != [match.group(4)] or cells[4:7] != list(match.groups()[:3]):
        raise Failure(f"decode.html read {line!r} as {cells}")
    refused = b.driver.find_element("id", "refused").text
    if "0000-0000-0001" not in refused:
        raise Failure(f"decode.html did not refuse a mistyped code: {refused!r}")
    b.screen("decode-page")
    b.check_console("on the page that decodes the codes")


def furigana_in_the_quiz(b, play, url):
    """?furigana opens the menu with readings over its kanji and the hint of F2; the quiz it
    opens shows them too, and F2 there takes them away."""
    b.restart(lambda: b.driver.get(url + "?test&furigana"))
    if "FuriganaHint" not in b.controls:
        raise Failure("?furigana shows the menu without the hint of F2")
    play.start(1)
    if "FuriganaHint" not in b.controls or "Text5" in b.controls:
        raise Failure("the quiz opened from ?furigana shows its question without readings")
    b.screen("quiz-furigana")
    event = {"type": "keyDown", "key": "F2", "code": "F2", "windowsVirtualKeyCode": 113}
    b.driver.execute_cdp_cmd("Input.dispatchKeyEvent", event)
    b.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {**event, "type": "keyUp"})
    b.wait(lambda: "Text5" in b.controls, "the question's own box back after F2")
    b.check_console("with ふりがな")


def play_pauses(site):
    """Every path on which the program pauses, in a site linked with asyncify's checks: a
    function on the stack at a pause that is missing from the list of those asyncify rewrites
    traps there, which the console shows. Each path must move the needle by whole steps, and
    every pause come back."""
    server, b = Server(site), Browser(None)
    play = Play(b)
    # The same questions on every run: a practice question may ask less than a step of the needle
    # on every terminal, which moves it without a pause.
    url = server.url + f"?test&seed={PAUSES_SEED}"
    try:
        b.restart(lambda: b.driver.get(url))
        for _ in range(3):
            play.start(0)
            b.click("Command1")
            b.wait(lambda: QUIZ not in b.windows and MENU in b.windows, "the menu after 終　了")
        play.start(2)
        for number, how in enumerate(["keyboard", "mouse", "touch"]):
            play.question("3V", number, number != 1, how)
            if how == "keyboard":
                b.press_space_on("Command3")
            else:
                b.click("Command3")
        play.question("3V", 3, True, "mouse")
        b.check_pauses_returned("in the quiz")
        b.check_console("in the quiz")

        b.restart(lambda: b.driver.get(url + "&practice"), PRACTICE)
        b.settle()
        # 3V by a click, 300V by a click, 15V by the arrow key: the needle moves at each, pinned
        # or not, since a quantity shows at a different place on each of them.
        for step in (lambda: b.click("Terminal_0"), lambda: b.click("Terminal_2"),
                     lambda: b.press_key("ArrowDown", "ArrowDown")):
            before = len(b.pauses())
            step()
            b.settle_after(before, "the practice's needle to move")
            steps = b.pauses()[before:]
            if not steps or min(steps) < STEP_MS - 0.5:
                raise Failure(f"the practice's needle moved by {len(steps)} pauses {steps[:5]}")
        b.click("Command3")  # the next question, whose needle sweeps from where it was
        b.settle()
        b.check_pauses_returned("in the practice")
        b.check_console("in the practice")

        play_wiring(b, url)  # which loads its own page
        b.check_pauses_returned("in the connection practice")

        # The connection practice's switch, then its terminals by Page Up and Page Down. On the
        # 3V terminal the least voltage a circuit gives a part, 0.14 V across 10 Ω in series with
        # 100 Ω on a cell, is 1.4 steps of the needle, and 1.1 steps more than on the 15V one.
        b.restart(lambda: b.driver.get(url + "&connect"), WIRING)
        b.wait(lambda: "Question" in b.texts, "the connection practice's question")
        part = re.search(r"(?:豆電球|抵抗器)([AB])", b.texts["Question"])
        plus, minus = PART_ENDS[sum(1 for n in b.controls if n.startswith("Point_"))][part.group(1)]
        b.tap(f"Point_{plus}")
        b.tap(f"Point_{minus}")
        b.wait(lambda: "End_0" in b.controls, "the voltmeter's ends to choose from")
        b.tap("End_0")
        b.tap("Terminal_0")
        b.settle()
        before = len(b.pauses())
        b.tap("Switch")
        b.settle_after(before, "the switch to move the connection practice's needle")
        for key, code in (("PageUp", 33), ("PageDown", 34)):
            before = len(b.pauses())
            event = {"type": "keyDown", "key": key, "code": key, "windowsVirtualKeyCode": code}
            b.driver.execute_cdp_cmd("Input.dispatchKeyEvent", event)
            b.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {**event, "type": "keyUp"})
            b.settle_after(before, f"{key} to move the connection practice's needle")
        b.check_pauses_returned("in the connection practice, by its keys")
        b.check_console("in the connection practice, by its keys")
    finally:
        b.quit()
        server.stop()


def run(site, figures_path, screenshots, stacks_path=None):
    figures = {}
    low_buttons = []
    server = Server(site)
    browser = Browser(screenshots)
    try:
        b, play = browser, Play(browser)

        # The menu, on a first visit: the median of a few, since one start of a page stands or
        # falls with whatever else the machine does at that moment.
        visits = [first_visit(b, server.url)] + [
            in_a_browser_of_its_own(lambda other: first_visit(other, server.url))
            for _ in range(FIRST_VISITS - 1)]
        shown, sent, unpacked = (sorted(column)[len(column) // 2] for column in zip(*visits))
        figures["menu_shown_ms_first_visit"] = round(shown)
        figures["first_visit_sent_bytes"] = sent
        figures["first_visit_unpacked_bytes"] = unpacked
        b.screen("menu")

        typing_on_the_page(b, server.url, figures)
        pinch_zoom(b, server.url, figures)
        idle_painting(b, server.url, figures)
        b.restart(lambda: b.driver.get(server.url + "?test"))

        # 15V: one question by touch, then 終　了 back to the menu.
        play.start(1)
        play.question("15V", 0, True, "touch")
        b.click("Command1")
        b.wait(lambda: QUIZ not in b.windows and MENU in b.windows, "the menu after 終　了")
        b.check_console("after 終　了")

        # 終　了 and a range button while the needle moves, again and again: in the browser too,
        # each new quiz waits for the pauses of the one that was left.
        for _ in range(10):
            play.start(0)
            b.click("Command1")
            b.wait(lambda: QUIZ not in b.windows and MENU in b.windows, "the menu after 終　了")
            b.check_centred(MENU)
        b.check_console("after restarts during sweeps")

        # 3V: a whole quiz, by keyboard, mouse and touch, right and wrong, to the program's end.
        play.start(2)
        hows = ["keyboard", "mouse", "touch", "mouse", "keyboard",
                "mouse", "mouse", "touch", "mouse", "mouse"]
        for number in range(QUESTIONS):
            play.question("3V", number, number not in (1, 6), hows[number])
            if number == 4:
                b.press_space_on("Command3")  # 次 by the keyboard alone
            else:
                b.click("Command3")
        b.wait(lambda: not b.page_state()["hidden"], "the end page")
        state = b.page_state()
        if "終わりました" not in state["message"]:
            raise Failure(f"the end page says {state['message']!r}")
        b.screen("ended")
        b.check_console("at the end")

        # A pause cut short by 終　了 is not a step; every other one must last its 0.1 s.
        steps = [d - STEP_MS for d in b.pauses() if d >= STEP_MS - 0.5]
        figures["steps"] = len(steps)
        figures["pauses_cut_short"] = len(b.pauses()) - len(steps)
        figures["step_overshoot_ms_median"] = round(statistics.median(steps), 2)
        figures["step_overshoot_ms_p95"] = round(sorted(steps)[int(0.95 * len(steps))], 2)
        figures["step_overshoot_ms_max"] = round(max(steps), 2)

        # Starting again from the end page, then with the server gone.
        b.restart(lambda: b.driver.find_element("id", "again").click())
        figures["menu_shown_ms_second_visit"] = round(b.shown_at())
        b.wait(lambda: b.driver.execute_script("return !!navigator.serviceWorker.controller"),
               "the offline cache")
        server.stop()
        b.restart(lambda: b.driver.get(server.url + "?test"))
        figures["menu_shown_ms_offline"] = round(b.shown_at())
        play.start(0)
        play.question("300V", 0, True, "mouse")
        b.screen("offline")
        b.check_console("offline")

        # The practice, asked for by the page's address, offline as well: the 3V terminal by a
        # click, up to 300V by the arrow key, an entry no needle can show there, its ×, and the
        # ticks the worked reading lights on the dial.
        b.restart(lambda: b.driver.get(server.url + "?test&practice"), PRACTICE)
        figures["practice_shown_ms_offline"] = round(b.shown_at())
        b.click("Terminal_0")
        b.settle()
        b.click("Text8")
        for _ in range(2):
            b.press_key("ArrowUp", "ArrowUp")
            b.settle()
        for char in "999":
            b.click(f"Command2_{char}")
        b.click("Command4")
        time.sleep(0.3)
        image = b.screen("practice-marked")
        if mark_of(image, b.controls["Text4_0"]) != "×":
            raise Failure("the practice did not mark 999 V on the 300V terminal ×")
        lit = lit_pixels(image, b.windows[PRACTICE], HIGHLIGHT)
        if lit < 10:
            raise Failure(f"no ticks lit on the practice's dial ({lit} pixels)")
        b.click("Command3")
        b.click("Command1")
        b.wait(lambda: not b.page_state()["hidden"], "the end page of the practice")
        other = b.driver.find_element("id", "other")
        if "練習は終わりました" not in b.page_state()["message"] or not other.is_displayed():
            raise Failure(f"the practice's end page says {b.page_state()['message']!r}")
        b.check_console("in the practice")

        # A link's address is the program's alone: Qt's own options in it never reach Qt, and the
        # program refuses them in its own words on the page, with no window open, and ends
        # cleanly: nothing of it is left for the page to call into.
        b.keep_stacks()
        b.poll()
        b.lines.clear()
        b.windows.clear()
        b.driver.get(server.url + "?test&platform=offscreen")
        b.wait(lambda: not b.page_state()["hidden"] and "platform" in b.page_state()["message"],
               "the page's refusal of a Qt option in its address")
        if b.windows or not b.driver.find_element("id", "other").is_displayed():
            raise Failure(f"a Qt option in the address opened {sorted(b.windows)}, and the page "
                          f"said {b.page_state()['message']!r}")
        time.sleep(1)
        b.check_console("after an address Qt's options were refused in")

        # The light view for a projector, asked for by the page's address: the meter white, its
        # lit ticks in their darker colour.
        b.restart(lambda: b.driver.get(server.url + "?test&practice&light"), PRACTICE)
        b.click("Terminal_2")
        b.settle()
        b.click("Text8")
        for char in "999":
            b.click(f"Command2_{char}")
        b.click("Command4")
        time.sleep(0.3)
        image = b.screen("practice-light")
        x, y, w, h = b.windows[PRACTICE]
        ground = image.getpixel((x + round(w * 128 / PRACTICE_SIZE[0]),
                                 y + round(h * 408 / PRACTICE_SIZE[1])))
        if ground[:3] != (255, 255, 255):
            raise Failure(f"the light view's dial is {ground}, not white")
        lit = lit_pixels(image, b.windows[PRACTICE], LIGHT_HIGHLIGHT)
        if lit < 10:
            raise Failure(f"no ticks lit on the light view's dial ({lit} pixels)")
        b.click("Command1")
        b.wait(lambda: not b.page_state()["hidden"], "the end page of the light practice")
        b.check_console("in the light practice")

        result_code(b, server.url)

        # The ammeter asked for by name, and a worksheet of it from the practice's button, made
        # as its dialog begins: the browser takes the sheet as a download, a PDF of its two pages.
        downloads = tempfile.mkdtemp()
        b.driver.execute_cdp_cmd("Page.setDownloadBehavior",
                                 {"behavior": "allow", "downloadPath": downloads})
        b.restart(lambda: b.driver.get(server.url + "?test&practice&instrument=ammeter"),
                  AMMETER_PRACTICE)
        b.click("Terminal_2")
        b.settle()
        b.click("Print")
        b.wait(lambda: SHEET_DIALOG in b.windows and "Make" in b.controls, "the sheet's dialog")
        b.screen("sheet-dialog")
        b.click("Make")
        b.wait(lambda: any(f.endswith(".pdf") for f in os.listdir(downloads)),
               "the worksheet's download")
        sheet = next(os.path.join(downloads, f) for f in os.listdir(downloads) if f.endswith(".pdf"))
        info = subprocess.run(["pdfinfo", sheet], capture_output=True, text=True, check=True).stdout
        if not re.search(r"^Pages:\s+2$", info, re.M) or "A4" not in info:
            raise Failure(f"the downloaded worksheet is not two A4 pages:\n{info}")
        text = subprocess.run(["pdftotext", sheet, "-"], capture_output=True, text=True,
                              check=True).stdout
        if (len(re.findall(r"電流計の\d+m?Aの－端子で読む", text)) != 6
                or re.search(r"電圧計の\d+Vの－端子", text)):
            raise Failure("the downloaded worksheet is not six of the ammeter")
        shutil.rmtree(downloads)
        b.check_console("in the ammeter's practice")

        furigana_in_the_quiz(b, play, server.url)
        read_aloud(b, server.url)
        play_wiring(b, server.url + "?test")
        furigana_in_the_practices(b, server.url)

        low_buttons = fitted_windows(b, play, server.url, figures)
        updates(b, site, figures)

        # The same folder opened as files, as from a USB stick.
        b.restart(lambda: b.driver.get(f"file://{os.path.abspath(site)}/index.html?test"))
        figures["menu_shown_ms_from_folder"] = round(b.shown_at())
        play.start(1)
        play.question("15V", 0, False, "mouse")
        b.check_console("opened from a folder")

        # A browser without WebAssembly is told so, in words a teacher can act on.
        script = b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                          {"source": "delete window.WebAssembly;"})
        b.driver.get(f"file://{os.path.abspath(site)}/index.html")
        b.wait(lambda: "WebAssembly" in b.page_state()["message"], "the message without WebAssembly")
        b.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                 {"identifier": script["identifier"]})
        b.screen("no-webassembly")

    finally:
        if stacks_path:
            browser.keep_stacks()
            browser.poll()
            with open(stacks_path, "w") as out:
                out.write("".join(line + "\n" for line in sorted(browser.suspensions)))
        browser.quit()
        if server.process.poll() is None:
            server.stop()

    classroom(site, figures)
    for name, value in site_sizes(site).items():
        figures[f"site_{name}_bytes"] = value
    wasm = os.path.join(site, "voltmeter-trainer.wasm")
    figures["wasm_bytes"], figures["wasm_sent_bytes"] = os.path.getsize(wasm), gzip_size(wasm)
    if os.path.exists(wasm + ".br"):
        figures["wasm_sent_br_bytes"] = os.path.getsize(wasm + ".br")
    for name, value in figures.items():
        print(f"  {name}: {value}")
    if figures_path:
        with open(figures_path, "w") as out:
            json.dump(figures, out, indent=2)
    # A traced build rewrites every function, and is neither small nor quick.
    if not stacks_path and figures["site_sent_bytes"] > MOST_SENT_BYTES:
        raise Failure(f"the site sends {figures['site_sent_bytes']} bytes gzipped, more than "
                      f"{MOST_SENT_BYTES}")
    if not stacks_path and figures["menu_shown_ms_first_visit"] > MOST_FIRST_VISIT_MS:
        raise Failure(f"the menu was shown {figures['menu_shown_ms_first_visit']} ms into a first "
                      f"visit, later than {MOST_FIRST_VISIT_MS} ms")
    if low_buttons:
        raise Failure(f"at 1024 × 768 these buttons of the practice are lower than "
                      f"{LEAST_BUTTON} CSS px: " + ", ".join(low_buttons))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--figures")
    parser.add_argument("--screenshots")
    parser.add_argument("--pauses-only", action="store_true",
                        help="play only the paths that pause, on a site with asyncify's checks")
    parser.add_argument("--trace-pauses", metavar="FILE",
                        help="write the stacks a build traced with WEB_TRACE_PAUSES suspended at")
    args = parser.parse_args()
    try:
        if args.pauses_only:
            play_pauses(args.site)
        else:
            run(args.site, args.figures, args.screenshots, args.trace_pauses)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    print("The browser test passed.")


if __name__ == "__main__":
    main()
