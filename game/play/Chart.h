#pragma once
// The chart of one play, whatever file it came from: every reader of a chart format
// produces this, and the play's rules read nothing else.

#include <string>
#include <vector>

namespace play {

enum class NoteKind {
    Tap,    // press the lane
    Flick,  // flick the lane
    Hold,   // press at the note's time, keep it down until its end
};

struct ChartNote {
    double timeMs = 0;              // when the note reaches the line, ms on the track clock
    int lane = 0;                   // 1 to 4; 0: any lane, drawn when the play starts
    NoteKind kind = NoteKind::Tap;  // what the player does
    double endMs = 0;               // a hold's end, ms on the track clock; timeMs otherwise
};

struct ChartInfo {
    std::string title;       // the song's name
    std::string artist;      // who made the song
    std::string difficulty;  // the chart's own difficulty name ("Easy", "Insane", ...)
    double bpm = 0;          // the tempo the chart starts with, beats per minute
    std::string audioFile;   // the music, relative to the chart's folder; empty: the catalogue's
    std::string background;  // the background picture, relative to the chart's folder; may be empty
    double previewMs = -1;   // where a song list's preview starts; -1: not given
    double leadInMs = 0;     // silence before the music starts, ms
};

struct Chart {
    ChartInfo info;                // what the chart says about itself
    std::vector<ChartNote> notes;  // sorted by time, equal times in file order
    double lengthMs = 0;           // how long the play lasts on the track clock
    std::string hash;              // SHA-256 of the chart's source bytes, lower-case hex
};

}  // namespace play
