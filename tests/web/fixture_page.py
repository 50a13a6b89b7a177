"""A small page made for the browser tests of the server: a page, its script, a WebAssembly
program and a data package, laid out as the game's build is (index.html, fourbeat.js,
fourbeat.wasm, fourbeat.data), so that every step the build's files take through the server
and the browser is taken here by files whose behaviour the test knows."""

import os

# A module exporting add(a, b) -> a + b.
ADD_MODULE = bytes([
    0x00, 0x61, 0x73, 0x6D, 0x01, 0x00, 0x00, 0x00,  # magic, version
    0x01, 0x07, 0x01, 0x60, 0x02, 0x7F, 0x7F, 0x01, 0x7F,  # type: (i32, i32) -> i32
    0x03, 0x02, 0x01, 0x00,  # function 0 has type 0
    0x07, 0x07, 0x01, 0x03, 0x61, 0x64, 0x64, 0x00, 0x00,  # export "add" = function 0
    0x0A, 0x09, 0x01, 0x07, 0x00, 0x20, 0x00, 0x20, 0x01, 0x6A, 0x0B,  # local.get 0, 1; i32.add
])

PAGE = """<!doctype html>
<html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>fourbeat server check</title>
<style>html,body{margin:0;height:100%;background:#000}
canvas{display:block;margin:0 auto;width:min(100vw,56.25vh);aspect-ratio:9/16;touch-action:none}</style>
</head><body><canvas id="canvas" width="270" height="480"></canvas>
<script src="fourbeat.js"></script></body></html>
"""

SCRIPT = """(async () => {
  const canvas = document.getElementById("canvas");
  const g = canvas.getContext("2d");
  g.fillStyle = "#d03040";
  g.fillRect(0, 0, 270, 240);
  g.fillStyle = "#3050d0";
  g.fillRect(0, 240, 270, 240);
  // Compiled as it streams in, which browsers allow only for application/wasm.
  const { instance } = await WebAssembly.instantiateStreaming(fetch("fourbeat.wasm"));
  console.log("wasm add " + instance.exports.add(2, 3));
  const data = await (await fetch("fourbeat.data")).arrayBuffer();
  console.log("package " + data.byteLength);
  const db = await new Promise((done, fail) => {
    const open = indexedDB.open("fixture", 1);
    open.onupgradeneeded = () => open.result.createObjectStore("record");
    open.onsuccess = () => done(open.result);
    open.onerror = () => fail(open.error);
  });
  let stars = await new Promise((done) => {
    const read = db.transaction("record").objectStore("record").get("stars");
    read.onsuccess = () => done(read.result || 0);
  });
  console.log("stars " + stars);
  canvas.addEventListener("click", () => {
    stars += 1;
    const write = db.transaction("record", "readwrite");
    write.objectStore("record").put(stars, "stars");
    write.oncomplete = () => console.log("stored " + stars);
  });
  canvas.addEventListener("touchstart", (event) => {
    event.preventDefault();
    const at = Array.from(event.touches, (t) => Math.round(t.clientX) + "," + Math.round(t.clientY));
    console.log("touches " + event.touches.length + " at " + at.join(" "));
  }, { passive: false });
  canvas.addEventListener("touchmove", (event) => {
    const at = Array.from(event.touches, (t) => Math.round(t.clientX) + "," + Math.round(t.clientY));
    console.log("moved " + event.changedTouches.length + " to " + at.join(" "));
  });
  canvas.addEventListener("touchend", (event) => {
    const at = Array.from(event.changedTouches, (t) => Math.round(t.clientX) + "," + Math.round(t.clientY));
    console.log("lifted " + at.join(" ") + ", " + event.touches.length + " down");
  });
  console.log("ready " + innerWidth + "x" + innerHeight + " touch points " + navigator.maxTouchPoints);
})();
"""


def write_fixture_page(folder):
    """Writes the page's four files into folder; the package's size."""
    os.makedirs(folder, exist_ok=True)
    package = "".join(f"entry {i:06d} of the package\n" for i in range(20000)).encode()
    for name, content in (("index.html", PAGE.encode()), ("fourbeat.js", SCRIPT.encode()),
                          ("fourbeat.wasm", ADD_MODULE), ("fourbeat.data", package)):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(content)
    return len(package)
