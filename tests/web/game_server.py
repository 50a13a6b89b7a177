"""fourbeat-server run for one test: a free loopback port, a database of its own, the
browser build served at /play/, and every line it prints kept for the test to read."""

import re
import subprocess
import tempfile
import threading
import time


class GameServer:
    def __init__(self, binary, web_dir, assets, extra=()):
        self.folder = tempfile.TemporaryDirectory(prefix="fourbeat-web-test-")
        self.lines = []
        self.changed = threading.Condition()
        self.process = subprocess.Popen(
            [binary, "--port", "0", "--db", self.folder.name + "/server.db", "--assets", assets,
             "--web", web_dir, *extra],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        threading.Thread(target=self._read, daemon=True).start()
        listening = self.wait_line(r"listening on 127\.0\.0\.1:(\d+)", 30)
        if not listening:
            self.stop()
            raise RuntimeError("fourbeat-server did not start:\n" + "\n".join(self.lines))
        self.port = int(listening.group(1))
        self.origin = f"http://127.0.0.1:{self.port}"

    def _read(self):
        for line in self.process.stdout:
            with self.changed:
                self.lines.append(line.rstrip("\n"))
                self.changed.notify_all()
        with self.changed:
            self.changed.notify_all()

    def wait_line(self, pattern, seconds, start=0):
        """The match of the first line from index start on that matches, waiting up to seconds."""
        expression = re.compile(pattern)
        deadline = time.monotonic() + seconds
        with self.changed:
            while True:
                for line in self.lines[start:]:
                    found = expression.search(line)
                    if found:
                        return found
                left = deadline - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    return None
                self.changed.wait(left)

    def requests(self, path, start=0):
        """The statuses of the logged GETs of path (its query aside), from line index start on."""
        with self.changed:
            lines = self.lines[start:]
        found = (re.match(r"GET (\S+) (\d{3}) ", line) for line in lines)
        return [int(m.group(2)) for m in found if m and m.group(1).split("?")[0] == path]

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.folder.cleanup()
