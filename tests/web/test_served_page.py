"""fourbeat-server --web in a real browser, with a page of the test's own: the program compiles
as it streams (its type is right), packed files arrive packed, a reload asks again and gets 304s,
what the page keeps in IndexedDB outlives the reload, touches of several fingers reach a
phone-sized page, and the screen comparison tells a matching screen from another."""

import os
import tempfile
import unittest

from PIL import Image, ImageDraw

import layout
import places
from chromium import Chromium
from fixture_page import write_fixture_page
from game_server import GameServer

RESOURCE_SIZES = """
return performance.getEntriesByType("resource").map((e) => [new URL(e.name).pathname,
    e.encodedBodySize, e.decodedBodySize, e.transferSize]);
"""


class ServedPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="fourbeat-page-")
        cls.package_size = write_fixture_page(cls.folder.name)
        cls.server = GameServer(places.SERVER, cls.folder.name, places.ASSETS)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.folder.cleanup()

    def browser(self, **options):
        browser = Chromium(**options)
        self.addCleanup(browser.close)
        return browser

    def open_page(self, browser, path="/play"):
        browser.open(self.server.origin + path)
        ready, _ = browser.wait_console(r"^ready ", 30)
        self.assertIsNotNone(ready, browser.console())
        return ready

    def test_the_page_loads_its_program_and_package_and_a_reload_revalidates_them(self):
        browser = self.browser()
        self.open_page(browser)
        self.assertEqual(browser.driver.current_url, self.server.origin + "/play/")
        texts = [text for _, text in browser.console()]
        self.assertIn("wasm add 5", texts)
        self.assertIn(f"package {self.package_size}", texts)
        sizes = {path: (encoded, decoded) for path, encoded, decoded, _ in browser.run(RESOURCE_SIZES)}
        # Sent packed, unpacked by the browser to the same bytes.
        for path in ("/play/fourbeat.js", "/play/fourbeat.data"):
            encoded, decoded = sizes[path]
            self.assertLess(encoded, decoded / 2, path)
        self.assertEqual(sizes["/play/fourbeat.data"][1], self.package_size)

        mark = len(self.server.lines)
        browser.reload()
        self.assertIsNotNone(browser.wait_console(r"^ready ", 30)[0])
        for path in ("/play/", "/play/fourbeat.js", "/play/fourbeat.wasm", "/play/fourbeat.data"):
            self.assertEqual(self.server.requests(path, mark), [304], path)

    def test_what_the_page_keeps_in_indexeddb_outlives_a_reload(self):
        browser = self.browser()
        self.open_page(browser)
        self.assertIsNotNone(browser.wait_console(r"^stars 0$", 10)[0])
        canvas = browser.driver.find_element("id", "canvas")
        canvas.click()
        self.assertIsNotNone(browser.wait_console(r"^stored 1$", 10)[0], browser.console())
        browser.reload()
        self.assertIsNotNone(browser.wait_console(r"^stars 1$", 30)[0], browser.console())

    def test_a_phone_sized_page_gets_the_touches_of_several_fingers(self):
        browser = self.browser(phone=True)
        ready = self.open_page(browser)
        self.assertEqual(ready.string, "ready 390x844 touch points 5")
        # Each event names the fingers it changes: the second comes, moves and lifts first.
        steps = [
            ("touchStart", [(1, 100, 400)], r"^touches 1 at 100,400$"),
            ("touchStart", [(2, 300, 500)], r"^touches 2 at 100,400 300,500$"),
            ("touchMove", [(2, 300, 440)], r"^moved 1 to 100,400 300,440$"),
            ("touchEnd", [(2, 300, 440)], r"^lifted 300,440, 1 down$"),
            ("touchEnd", [(1, 100, 400)], r"^lifted 100,400, 0 down$"),
        ]
        for kind, fingers, seen in steps:
            browser.touch(kind, fingers)
            self.assertIsNotNone(browser.wait_console(seen, 10)[0], (kind, fingers, browser.console()))

    def test_the_screen_comparison_tells_the_pages_layout_from_another(self):
        browser = self.browser()
        self.open_page(browser)
        shot = os.path.join(self.folder.name, "canvas.png")
        browser.screenshot(shot, browser.driver.find_element("id", "canvas"))
        screen = Image.open(shot)
        expected = Image.new("RGB", (90, 160), "#3050d0")
        ImageDraw.Draw(expected).rectangle((0, 0, 89, 79), fill="#d03040")
        upside_down = expected.transpose(Image.Transpose.FLIP_TOP_BOTTOM)
        self.assertLess(layout.differing_cells(screen, expected), 0.05)
        self.assertGreater(layout.differing_cells(screen, upside_down), 0.9)


if __name__ == "__main__":
    unittest.main()
