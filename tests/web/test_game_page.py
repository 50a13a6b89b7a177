"""The game's browser build, served by fourbeat-server, played in headless Chromium as a player
would: the title, the terms and the menus by taps, a play with the machine playing (the URL's
autoplay) whose figures are all perfect, its stars still there after a reload, the screens
laid out as the desktop's, the tutorial played on a phone's touch screen, and a score from the
browser on the same ranking as one from the desktop game. Prints the page's load, frame and
clock figures."""

import json
import os
import sqlite3
import statistics
import tempfile
import time
import unittest
import urllib.request

import layout
import places
from chromium import Chromium
from desktop_screens import SONG, run_game, take_desktop_screens
from audio_clock import AUDIO_TAP, SAMPLE
from game_page import (ACCEPT_TERMS, CHECK_IN_COLLECT, LANE_PADS, START_TAP, TUTORIAL_PLAY, TUTORIAL_STARS, GamePage,
                       crop, shows_check_in)
from touch_play import play_by_touch, read_chart, touch_events
from game_server import GameServer
from PIL import Image

FIGURES = r'^\{"cool":'
TRACK_START = r'^\{"trackStartPageMs":([0-9.]+)\}$'
TUTORIAL_CHART = os.path.join(places.ASSETS, "StreamingAssets", "Chart", "Novice Practice-easy.json")
FRAME_SAMPLER = """
window.__frameTimes = [];
const step = (t) => { window.__frameTimes.push(t); if (window.__frameTimes.length < 200000) requestAnimationFrame(step); };
requestAnimationFrame(step);
"""
RESOURCES = """
return performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation"))
  .map((e) => [new URL(e.name).pathname, e.encodedBodySize, e.decodedBodySize, e.responseEnd]);
"""


def built():
    return all(os.path.exists(os.path.join(places.WEB_BUILD, name))
               for name in ("index.html", "fourbeat.js", "fourbeat.wasm", "fourbeat.data"))


def ranking(origin, song):
    with urllib.request.urlopen(f"{origin}/song/record?song_id={song}&user_id=&skip=0&limit=20") as reply:
        return json.loads(reply.read())["data"]


def stored_user(data_dir):
    database = os.path.join(data_dir, "preferences.db")
    if not os.path.exists(database):
        return None
    with sqlite3.connect(database) as connection:
        row = connection.execute("select value from preferences where key = 'userID'").fetchone()
    return row[0] if row and row[0] else None


@unittest.skipUnless(built(), "no browser build in build-web/play (scripts/build-web makes it)")
class GamePageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="fourbeat-game-page-")
        cls.desktop, cls.desktop_figures = take_desktop_screens(places.GAME, cls.work.name)
        cls.server = GameServer(places.SERVER, places.WEB_BUILD, places.ASSETS)
        cls.figures = {}

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        if cls.figures:
            line = json.dumps(cls.figures, sort_keys=True)
            print("browser figures: " + line)
            os.makedirs(places.BROWSER_RESULTS, exist_ok=True)
            with open(os.path.join(places.BROWSER_RESULTS, "figures.json"), "w", encoding="utf-8") as out:
                out.write(line + "\n")
        cls.work.cleanup()

    def reference(self, name):
        return Image.open(self.desktop[name])

    def keep(self, image, name):
        os.makedirs(places.BROWSER_RESULTS, exist_ok=True)
        image.save(os.path.join(places.BROWSER_RESULTS, name + ".png"))

    def into_menus(self, page, first_run):
        """From the title through the terms (on a first run) into the menus."""
        title = page.wait_screen(self.reference("title"), 120)
        self.assertIsNotNone(title, "the title screen never came")
        if first_run:
            # The terms panel covers the title once a tap counts (after the toolkit's first second).
            self.assertIsNotNone(page.wait_change(title, 30, tap=START_TAP), "no terms after a tap")
            page.tap(ACCEPT_TERMS)
            tap = None
            # With its server there, a first run's menus ask for the day's check-in and offer it
            # over them; the desktop's screens, made without a server, lack it: it is collected.
            if self.server.wait_line(r"GET /sign/rewardlist\S* 200 ", 60):
                if page.wait_for(shows_check_in, 30, None) is not None:
                    page.tap(CHECK_IN_COLLECT)
        else:
            tap = START_TAP
        menus = page.wait_screen(self.reference("main"), 60, most_differing=0.15, tap=tap)
        self.assertIsNotNone(menus, "the menus never came")
        return menus

    def test_an_autoplayed_play_is_all_perfect_its_stars_stay_and_its_score_ranks_with_the_desktops(self):
        # The desktop's own score for the song first, from the device account its menus make.
        desktop_data = os.path.join(self.work.name, "desktop-ranked")
        env = dict(os.environ, FOURBEAT_SERVER_PORT=str(self.server.port))
        for _ in range(5):
            if stored_user(desktop_data):
                break
            run_game(places.GAME, desktop_data, "--scene", "MainScene", "--frames", "20000", env=env)
        self.assertIsNotNone(stored_user(desktop_data), "the desktop game made no account")
        run_game(places.GAME, desktop_data, "--play", SONG, "--autoplay", env=env)

        browser = Chromium()
        self.addCleanup(browser.close)
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=AUDIO_TAP)
        page = GamePage(browser)
        browser.open(self.server.origin + "/play/?autoplay=1")
        title = page.wait_screen(self.reference("title"), 120)
        self.assertIsNotNone(title, "the title screen never came")
        loaded_ms = browser.now()
        sizes = {path: (encoded, decoded, end) for path, encoded, decoded, end in browser.run(RESOURCES)}
        self.figures["title_after_ms"] = round(loaded_ms)
        for name in ("fourbeat.data", "fourbeat.wasm", "fourbeat.js"):
            encoded, decoded, end = sizes["/play/" + name]
            self.figures[name] = {"sent_bytes": encoded, "bytes": decoded, "loaded_at_ms": round(end)}

        menus = self.into_menus(page, first_run=True)
        self.keep(menus, "browser-main")
        # The same objects at the same places: other screens differ in three cells of four.
        self.assertLess(layout.differing_cells(menus, self.reference("main")), 0.1)

        browser.run(FRAME_SAMPLER)
        page.tap(TUTORIAL_PLAY)
        self.assertIsNotNone(page.wait_screen(self.reference("play"), 60, most_differing=0.15),
                             "the play never showed as the desktop's does")
        # Past the countdown, among the notes (the moment matters little to the cells).
        time.sleep(8)
        playing = page.screen()
        self.keep(playing, "browser-play")
        self.assertLess(layout.differing_cells(playing, self.reference("play")), 0.1)
        # The heard clock against Web Audio's, ten times a second through the play.
        clock = []
        deadline = time.monotonic() + 180
        while time.monotonic() < deadline and browser.wait_console(FIGURES, 0)[0] is None:
            sample = browser.run(SAMPLE)
            if sample:
                clock.append(sample)
            time.sleep(0.1)
        found, _ = browser.wait_console(FIGURES, 1)
        self.assertIsNotNone(found, "no figures line on the console")
        self.assertGreater(len(clock), 100, "the page's heard clock could not be read")
        errors = [(game - heard) * 1000 for game, heard, _, _ in clock]
        self.figures["heard_clock_error_ms"] = {
            "mean": round(statistics.mean(errors), 1), "sd": round(statistics.pstdev(errors), 1),
            "max_abs": round(max(map(abs, errors)), 1), "samples": len(errors),
            "output_latency_ms": round(clock[-1][2] * 1000, 1), "base_latency_ms": round(clock[-1][3] * 1000, 1)}
        frames = browser.run("return window.__frameTimes")
        figures = json.loads(next(text for _, text in browser.console() if text.startswith('{"cool":')))
        desktop = json.loads(self.desktop_figures)
        for name in ("perfect", "score", "maxCombo", "holdTicks", "stars"):
            self.assertEqual(figures[name], desktop[name], name)
        self.assertEqual((figures["cool"], figures["miss"]), (0, 0))
        intervals = [b - a for a, b in zip(frames, frames[1:])]
        self.figures["frame_ms"] = {
            "median": round(statistics.median(intervals), 2),
            "p95": round(sorted(intervals)[int(len(intervals) * 0.95)], 2),
            "max": round(max(intervals), 2), "frames": len(intervals)}
        self.figures["autoplay_press_error_ms"] = {
            "mean": round(figures["errorMeanMs"], 2), "sd": round(figures["errorStdDevMs"], 2)}

        # The stars are kept in the browser (IndexedDB): a reload shows them in the menus.
        browser.reload()
        again = self.into_menus(page, first_run=False)
        self.keep(again, "browser-main-after-reload")
        stars = crop(again, TUTORIAL_STARS)
        self.assertLess(layout.differing_cells(stars, crop(self.reference("main_after_play"), TUTORIAL_STARS),
                                               grid=(6, 2)), 0.2)
        self.assertGreater(layout.differing_cells(stars, crop(self.reference("main"), TUTORIAL_STARS),
                                                  grid=(6, 2)), 0.3)

        # One board for both: the desktop's row and the browser's, each with the full score
        # (other tests' plays may have rows of their own there).
        rows = ranking(self.server.origin, SONG)
        posts = [line for line in self.server.lines if line.startswith("POST ")]
        full = {row["user_id"] for row in rows if row["point"] == str(desktop["score"])}
        desktop_user = stored_user(desktop_data)
        self.assertIn(desktop_user, full, (rows, posts))
        self.assertTrue(full - {desktop_user}, (rows, posts))

    def test_a_phone_plays_the_tutorial_by_touch(self):
        browser = Chromium(phone=True)
        self.addCleanup(browser.close)
        page = GamePage(browser, by_touch=True)
        # The machine answers the panels only; the fingers play every note.
        browser.open(self.server.origin + "/play/?figures=1")
        menus = self.into_menus(page, first_run=True)
        self.keep(menus, "phone-main")
        page.tap(TUTORIAL_PLAY)
        start, _ = browser.wait_console(TRACK_START, 60)
        self.assertIsNotNone(start, "the page said nothing of the track's start")
        pads = [page.point(place) for place in LANE_PADS]
        play_by_touch(browser, float(start.group(1)), touch_events(read_chart(TUTORIAL_CHART), pads))
        found, _ = browser.wait_console(FIGURES, 60)
        self.assertIsNotNone(found, "no figures line on the console")
        figures = json.loads(found.string)
        # The tutorial opens with one tap on each lane in turn: each pad takes its finger.
        self.assertGreaterEqual(len(figures["errorsMs"]), 4, figures)
        for lane, error in enumerate(figures["errorsMs"][:4], start=1):
            self.assertLess(abs(error), 109, f"lane {lane}: {figures}")
        # A finger kept down on a hold is held.
        self.assertGreater(figures["holdTicks"], 0, figures)
        errors = figures["errorsMs"]
        self.figures["touch_press_error_ms"] = {
            "mean": round(statistics.mean(errors), 1), "sd": round(statistics.pstdev(errors), 1),
            "max_abs": round(max(map(abs, errors)), 1),
            "judged": {name: figures[name] for name in ("perfect", "cool", "miss")}}


if __name__ == "__main__":
    unittest.main()
