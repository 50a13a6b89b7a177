"""The game's page in the browser as a player sees it: its canvas, the 1080 x 1920 layout
letterboxed into it, taps and touches at places of that layout, and the screen as a picture."""

import base64
import io
import time

from PIL import Image

import layout

# Places on the layout, as fractions of its width and height (measured on the desktop's
# 540 x 960 screens).
START_TAP = (0.5, 0.45)              # the title screen: anywhere starts
ACCEPT_TERMS = (0.5, 0.6875)         # the terms panel's "Accept"
TUTORIAL_PLAY = (0.867, 0.269)       # the first song's play button in the menus
CHECK_IN_COLLECT = (0.5, 0.609)      # the day's check-in panel's "Collect", over the menus
TUTORIAL_STARS = (0.26, 0.29, 0.44, 0.32)  # the first song's three stars (left, top, right, bottom)
LANE_PADS = [(0.141, 0.795), (0.378, 0.795), (0.622, 0.795), (0.854, 0.795)]

BIGGEST_CANVAS = """
const canvases = Array.from(document.querySelectorAll("canvas"));
if (!canvases.length) return null;
const area = (c) => c.getBoundingClientRect().width * c.getBoundingClientRect().height;
const r = canvases.reduce((a, b) => (area(b) > area(a) ? b : a)).getBoundingClientRect();
return [r.left, r.top, r.width, r.height];
"""


class GamePage:
    def __init__(self, browser, by_touch=False):
        self.browser = browser
        self.by_touch = by_touch  # taps with a finger, else with the mouse

    def layout_box(self):
        """The layout's box in page pixels: the 9:16 area centred in the canvas."""
        box = self.browser.run(BIGGEST_CANVAS)
        if box is None:
            return None
        left, top, width, height = box
        scale = min(width / 9, height / 16)
        w, h = 9 * scale, 16 * scale
        return left + (width - w) / 2, top + (height - h) / 2, w, h

    def point(self, place):
        left, top, width, height = self.layout_box()
        return left + place[0] * width, top + place[1] * height

    def tap(self, place):
        x, y = self.point(place)
        if not self.by_touch:
            return self.browser.tap(x, y)
        self.browser.touch("touchStart", [(1, x, y)])
        time.sleep(0.05)
        self.browser.touch("touchEnd", [(1, x, y)])

    def screen(self):
        """The layout's box as a picture."""
        left, top, width, height = self.layout_box()
        shot = self.browser.cdp("Page.captureScreenshot", format="png",
                                clip={"x": left, "y": top, "width": width, "height": height, "scale": 1})
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")

    def wait_screen(self, reference, seconds, most_differing=0.2, tap=None):
        """Waits until the screen matches reference (at most that share of cells differ),
        tapping place every half second meanwhile when given; the screen, or None."""
        return self.wait_for(lambda screen: layout.differing_cells(screen, reference) <= most_differing,
                             seconds, tap)

    def wait_change(self, reference, seconds, least_differing=0.3, tap=None):
        """Waits until the screen no longer matches reference (that share of cells or more
        differ), tapping place every half second meanwhile when given; the screen, or None."""
        return self.wait_for(lambda screen: layout.differing_cells(screen, reference) >= least_differing,
                             seconds, tap)

    def wait_for(self, wanted, seconds, tap):
        deadline = time.monotonic() + seconds
        last_tap = 0
        while time.monotonic() < deadline:
            if self.layout_box() is not None:
                screen = self.screen()
                if wanted(screen):
                    return screen
                if tap is not None and time.monotonic() - last_tap > 0.5:
                    self.tap(tap)
                    last_tap = time.monotonic()
            time.sleep(0.2)
        return None


def shows_check_in(screen):
    """The day's check-in panel is up: left of its label, "Collect" is the bright blue of the
    game's buttons where the menus have a song's dark row or its white title."""
    w, h = screen.size
    red, _, blue = screen.getpixel((round(0.3 * w), round(CHECK_IN_COLLECT[1] * h)))
    return blue > 200 and blue > red + 80


def crop(image, box):
    """The fractional box (left, top, right, bottom) of image."""
    w, h = image.size
    return image.crop((round(box[0] * w), round(box[1] * h), round(box[2] * w), round(box[3] * h)))
