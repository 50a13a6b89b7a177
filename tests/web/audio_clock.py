"""The game's heard clock held against Web Audio's own account of what is being heard.

SDL's Web Audio output is a ScriptProcessorNode: each call of its onaudioprocess fills one
buffer, which the context plays from the event's playbackTime on. Counting the frames handed
over gives, for any context time, the timeline frame played then; getOutputTimestamp() tells
which context time reaches the listener at a given performance.now(). The game's estimate of
the same (its heard position, from its callbacks' times and the latency it assumes) comes from
the page's fourbeat_heard_seconds()."""

# Kept before the page's scripts; hooks SDL's node once it exists.
AUDIO_TAP = """
(() => {
  const tap = { fills: [], frames: 0, context: null };
  window.__audioTap = tap;
  const watch = setInterval(() => {
    const sdl = window.Module && window.Module.SDL2;
    const node = sdl && sdl.audio && sdl.audio.scriptProcessorNode;
    if (!node || !node.onaudioprocess) return;
    clearInterval(watch);
    const fill = node.onaudioprocess;
    node.onaudioprocess = function (event) {
      tap.fills.push([event.playbackTime, tap.frames]);
      if (tap.fills.length > 256) tap.fills.shift();
      tap.frames += event.outputBuffer.length;
      return fill.call(this, event);
    };
    tap.context = sdl.audioContext;
  }, 5);
})();
"""

# [game's heard seconds, Web Audio's, output latency, base latency], or null before any sound.
SAMPLE = """
const tap = window.__audioTap;
const context = tap && tap.context;
if (!context || !tap.fills.length || !window.Module._fourbeat_heard_seconds) return null;
const now = performance.now();
const game = window.Module._fourbeat_heard_seconds();
const stamp = context.getOutputTimestamp();
const heard = stamp.contextTime + (now - stamp.performanceTime) / 1000;
let fill = null;
for (const f of tap.fills) if (f[0] <= heard) fill = f;
if (!fill) return null;
return [game, (fill[1] + (heard - fill[0]) * context.sampleRate) / context.sampleRate,
        context.outputLatency || 0, context.baseLatency || 0];
"""
