"""Headless Chromium driven through Selenium and chromedriver (Debian's chromium,
chromium-driver and python3-selenium), with the DevTools protocol where Selenium has no
word: what the page prints to its console, touch, a phone's screen, cached and fresh loads."""

import os
import re
import shutil
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# Kept before any script of the page runs: each console line as its text, with the moment
# (performance.now(), milliseconds) it was printed.
CONSOLE_TAP = """
(() => {
  const lines = [];
  window.__consoleLines = lines;
  for (const level of ["log", "info", "warn", "error", "debug"]) {
    const original = console[level].bind(console);
    console[level] = (...args) => {
      lines.push([performance.now(), args.map(String).join(" ")]);
      original(...args);
    };
  }
})();
"""


def chromium_binary():
    """Debian's launcher is a shell script; chromedriver wants the program itself."""
    for candidate in (os.environ.get("FOURBEAT_CHROMIUM"), "/usr/lib/chromium/chromium",
                      shutil.which("chromium")):
        if candidate and os.path.exists(candidate):
            return candidate
    raise RuntimeError("no chromium: scripts/setup --web installs it")


class Chromium:
    def __init__(self, phone=False):
        self.profile = tempfile.TemporaryDirectory(prefix="fourbeat-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = chromium_binary()
        # The machine has no network beyond loopback: nothing of Chromium's own may call out.
        for argument in ("--headless=new", "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync", "--disable-quic",
                         "--disable-default-apps", "--mute-audio",
                         "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                         "--user-data-dir=" + self.profile.name):
            options.add_argument(argument)
        # Chromium refuses to start its sandbox as root; as anyone else it keeps it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
        self.driver = webdriver.Chrome(service=Service(driver), options=options)
        self.cdp("Page.addScriptToEvaluateOnNewDocument", source=CONSOLE_TAP)
        if phone:
            self.cdp("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3,
                     mobile=True)
            self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        else:
            # The desktop game's window: the portrait layout at half size.
            self.cdp("Emulation.setDeviceMetricsOverride", width=540, height=960, deviceScaleFactor=1,
                     mobile=False)

    def cdp(self, method, **parameters):
        return self.driver.execute_cdp_cmd(method, parameters)

    def open(self, url):
        self.driver.get(url)

    def reload(self):
        self.driver.refresh()

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def console(self):
        """[(milliseconds since the page's start, text)] printed by the page so far."""
        return [(when, text) for when, text in self.run("return window.__consoleLines || []")]

    def wait_console(self, pattern, seconds):
        """The first console line matching pattern and its moment, waiting up to seconds;
        (None, None) when none came."""
        expression = re.compile(pattern)
        deadline = time.monotonic() + seconds
        while True:
            for when, text in self.console():
                found = expression.search(text)
                if found:
                    return found, when
            if time.monotonic() > deadline:
                return None, None
            time.sleep(0.05)

    def tap(self, x, y):
        """A left click at page pixels (x, y) as a mouse makes one: it comes over the place,
        presses, and lets go a moment later."""
        self.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        time.sleep(0.05)
        self.cdp("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
        time.sleep(0.05)
        self.cdp("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)

    def touch(self, kind, points):
        """touchStart, touchMove or touchEnd of the fingers it changes, [(id, x, y)] in page
        pixels: fingers it leaves out stay down where they are."""
        self.cdp("Input.dispatchTouchEvent", type=kind,
                 touchPoints=[{"id": i, "x": x, "y": y} for i, x, y in points])

    def now(self):
        """The page's performance.now(), in milliseconds."""
        return self.run("return performance.now()")

    def screenshot(self, path, element=None):
        """A PNG of the viewport, or of one element's box."""
        if element is None:
            self.driver.save_screenshot(path)
        else:
            element.screenshot(path)

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.profile.cleanup()
