"""A chart played by touch, as fingers on a phone would play it: each note's lane pad touched
at the note's moment (a flick drags up the pad, a hold stays down to its end), the touches sent
when the page's clock reaches them."""

import json
import time

FLICK_PIXELS = 60  # well past the 20 px a drag needs to be a flick
TAP_MS = 50        # how long a finger rests on a tap


def read_chart(path):
    """[(time_ms, lane, kind, end_ms)] of a JSON chart: kind "tap", "flick" or "hold"; lane 0
    is any lane, drawn by the play."""
    with open(path, encoding="utf-8") as source:
        song = json.load(source)["song"]
    beat_ms = 60000.0 / song["bpm"]
    notes = []
    for time_ms, lane, kind, beats in song["noteList"]:
        kind = "flick" if kind == 2 else "hold" if kind in (3, 4) else "tap"
        end_ms = time_ms + beat_ms * beats if kind == "hold" else time_ms
        notes.append((time_ms, lane, kind, end_ms))
    return notes


def touch_events(notes, pads):
    """[(track_ms, "down" | "move" | "up", finger, x, y)] in track order. pads: the page points
    of lanes 1 to 4. A note of any lane is played on all four: the lanes without it have
    nothing to judge."""
    events = []
    finger = 0
    for time_ms, lane, kind, end_ms in notes:
        for played in ([lane] if lane else [1, 2, 3, 4]):
            finger += 1
            x, y = pads[played - 1]
            events.append((time_ms, "down", finger, x, y))
            if kind == "flick":
                events.append((time_ms + TAP_MS / 2, "move", finger, x, y - FLICK_PIXELS))
                events.append((time_ms + TAP_MS, "up", finger, x, y - FLICK_PIXELS))
            else:
                events.append((max(end_ms, time_ms) + TAP_MS, "up", finger, x, y))
    return sorted(events, key=lambda event: event[0])


def play_by_touch(browser, track_start_page_ms, events):
    """Sends the events when the page's clock reaches track_start_page_ms plus their time;
    fingers that change together (the four of an any-lane note) go in one event."""
    # The page's clock against this process's, from one round trip.
    before = time.monotonic()
    page_now = browser.now()
    offset = (before + time.monotonic()) / 2 * 1000 - page_now
    kinds = {"down": "touchStart", "move": "touchMove", "up": "touchEnd"}
    at = 0
    while at < len(events):
        track_ms, kind = events[at][0], events[at][1]
        together = at
        while together < len(events) and events[together][:2] == (track_ms, kind):
            together += 1
        wait = (track_start_page_ms + track_ms + offset) / 1000 - time.monotonic()
        if wait > 0:
            time.sleep(wait)
        # Each event names the fingers it changes; the others stay as they are.
        browser.touch(kinds[kind], [(finger, x, y) for _, _, finger, x, y in events[at:together]])
        at = together
