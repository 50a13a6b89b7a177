#pragma once
// The song's form spelled out as timed events: every sound the synth makes and every onset
// a chart may use.

#include <vector>

#include "tools/songsynth/SongSource.h"

namespace songsynth {

enum class Part { Kick, Snare, Hat, OpenHat, Crash, Bass, Pad, Lead, Arp, Cue };

struct Event {
    Part part = Part::Kick;
    int step = 0;         // sixteenth index from the start of the song
    double time = 0;      // seconds from the start of the song
    double duration = 0;  // seconds the note is held (pitched parts)
    int lengthSteps = 1;  // the same in sixteenths
    int pitch = 0;        // MIDI note (pitched parts)
    bool accent = false;  // upper-case pattern letter
};

// Events in time order (ties keep the order parts are listed in Part).
std::vector<Event> Arrange(const Song& song);

// MIDI note of a scale step counted from the bass tonic (7 steps per octave, may be negative).
int ScalePitch(const Song& song, int scaleStep);

}  // namespace songsynth
