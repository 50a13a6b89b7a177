"""Where the programs under test are: the checkout's build trees, or what the environment names."""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NATIVE_BUILD = os.environ.get("FOURBEAT_NATIVE_BUILD", os.path.join(ROOT, "build"))
SERVER = os.path.join(NATIVE_BUILD, "server", "fourbeat-server")
GAME = os.path.join(NATIVE_BUILD, "app", "fourbeat")
ASSETS = os.path.join(ROOT, "assets")
WEB_BUILD = os.environ.get("FOURBEAT_WEB_BUILD", os.path.join(ROOT, "build-web", "play"))
# What the browser test saw (its screens and figures), kept for a person to look at.
BROWSER_RESULTS = os.environ.get("FOURBEAT_BROWSER_RESULTS", os.path.join(ROOT, "build-web", "browser-test"))
