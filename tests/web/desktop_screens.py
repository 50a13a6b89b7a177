"""The desktop game's own screens, taken headless at 540 x 960 (the 1080 x 1920 layout at half
size): what the browser's screens are held against."""

import os
import subprocess

SONG = "fb00e"  # "Novice Practice", the tutorial


def run_game(game, data_dir, *args, env=None):
    """One headless run of the desktop game; its standard output."""
    done = subprocess.run([game, "--headless", "--window", "540x960", "--data-dir", data_dir, *args],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=300,
                          env=env, check=True)
    return done.stdout


def take_desktop_screens(game, folder):
    """{"title", "main", "play", "main_after_play"}: PNG paths; "figures": the autoplay's line."""
    fresh = os.path.join(folder, "desktop-fresh")
    played = os.path.join(folder, "desktop-played")
    shots = {name: os.path.join(folder, f"desktop-{name}.png")
             for name in ("title", "main", "play", "main_after_play")}
    run_game(game, fresh, "--scene", "StartScene", "--frames", "120", "--screenshot", shots["title"])
    run_game(game, fresh, "--scene", "MainScene", "--frames", "180", "--screenshot", shots["main"])
    run_game(game, played, "--play", SONG, "--autoplay", "--screenshot-at", "6", "--screenshot", shots["play"])
    figures = run_game(game, played, "--play", SONG, "--autoplay").strip().splitlines()[-1]
    run_game(game, played, "--scene", "MainScene", "--frames", "180", "--screenshot", shots["main_after_play"])
    return shots, figures
