/*
 * Turns a song's form and script into one flat list of timed events. `Arrange` runs an `Arranger`
 * that walks the sections while a running first step places each on the song's timeline, then adds
 * a cue for each script note. Pattern characters become scale steps, and `ScalePitch` turns those
 * into pitches. Events are appended part by part, so the list is in order only after the final
 * sort.
 */
#include "tools/songsynth/Arrangement.h"

#include <algorithm>
#include <cmath>

namespace songsynth {
namespace {

// Rounds down where plain division rounds toward zero, for a positive b: -1 / 7 gives -1 and -8 /
// 7 gives -2. `ScalePitch` relies on this to keep its scale index from 0 to 6 below the tonic.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The section's bars laid out as one string per part, so held notes may cross bar lines.
std::string Spread(const std::string& pattern, int bars) {
    // An absent part becomes all rests, so the step loop can index every part's string without
    // checking its length.
    if (pattern.empty()) return std::string(bars * StepsPerBar, '.');
    std::string out;
    // A non-empty pattern must hold at least one whole bar, because this count is the divisor
    // below. A shorter pattern repeats, and a trailing partial bar is dropped.
    const int patternBars = static_cast<int>(pattern.size()) / StepsPerBar;
    for (int bar = 0; bar < bars; ++bar)
        out += pattern.substr((bar % patternBars) * StepsPerBar, StepsPerBar);
    return out;
}

// The onset counts as one step and each '-' directly after it adds another, so "5---" gives 4. A
// note cannot last beyond its section, as the string ends there.
int HeldSteps(const std::string& steps, size_t at) {
    int length = 1;
    while (at + length < steps.size() && steps[at + length] == '-') ++length;
    return length;
}

// '1' is the tonic (step 0), '0' the step below it, and 'A' to 'F' continue after '9' as steps 9
// to 14. Any other character, including '-', gives -100, which callers read as no onset.
int MelodyStep(char c) {
    if (c == '0') return -1;
    if (c >= '1' && c <= '9') return c - '1';
    if (c >= 'A' && c <= 'F') return 9 + (c - 'A');
    return -100;
}

// Scale steps of the chord tones: root, third, fifth, seventh, octave.
int ChordTone(int degree, char tone) {
    const int rootStep = degree - 1;
    switch (tone) {
        case '1':
            return rootStep;
        case '3':
            return rootStep + 2;
        case '5':
            return rootStep + 4;
        case '7':
            return rootStep + 6;
        case '8':
            return rootStep + 7;
        default:
            return -100;
    }
}

class Arranger {
public:
    explicit Arranger(const Song& song) : song_(song) {}

    std::vector<Event> Run() {
        int firstStep = 0;
        for (const auto& section : song_.form) {
            AddSection(section, firstStep);
            firstStep += section.bars * StepsPerBar;
        }
        // Script beats are rounded to sixteenths, so beat 2.5 lands on step 10. Types 3 and 4 keep
        // their own length, at least one step; other types last two steps.
        for (const auto& note : song_.script) {
            const int step = static_cast<int>(std::lround(note.beat * 4));
            const int length =
                note.type == 3 || note.type == 4 ? std::max(1, int(std::lround(note.length * 4))) : 2;
            Add(Part::Cue, step, length,
                ScalePitch(song_, 7 * song_.leadOctave + (note.lane == 0 ? 2 : note.lane + 1)),
                note.type == 2);
        }
        // The stable sort keeps the order of insertion for events equal in both step and part,
        // such as the three notes of a pad chord.
        std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
            return a.step != b.step ? a.step < b.step : a.part < b.part;
        });
        return events_;
    }

private:
    double StepTime(int step) const {
        // Odd sixteenths are delayed by a fraction of a step: with a swing of 0.2, step 3 sounds
        // at 3.2 steps. Durations are not swung.
        const double swing = (step % 2 == 1) ? song_.swing * song_.StepSeconds() : 0.0;
        return step * song_.StepSeconds() + swing;
    }

    void Add(Part part, int step, int lengthSteps, int pitch, bool accent) {
        Event e;
        e.part = part;
        e.step = step;
        e.time = StepTime(step);
        e.lengthSteps = lengthSteps;
        e.duration = lengthSteps * song_.StepSeconds();
        e.pitch = pitch;
        e.accent = accent;
        events_.push_back(e);
    }

    int ChordOfBar(const Section& section, int sectionBar, int songBar) const {
        // A section's own chords restart with the section, while the song's chords follow the song
        // bar. With four song chords, a section starting at bar 6 begins on chords[2].
        if (!section.chords.empty()) return section.chords[sectionBar % section.chords.size()];
        return song_.chords[songBar % song_.chords.size()];
    }

    void AddSection(const Section& section, int firstStep) {
        const int steps = section.bars * StepsPerBar;
        const int firstBar = firstStep / StepsPerBar;
        auto degreeAt = [&](int i) {
            return ChordOfBar(section, i / StepsPerBar, firstBar + i / StepsPerBar);
        };

        if (section.crash) Add(Part::Crash, firstStep, StepsPerBar, 0, true);
        if (section.pad && song_.pad != "none") {
            for (int bar = 0; bar < section.bars; ++bar) {
                const int degree = degreeAt(bar * StepsPerBar);
                for (char tone : {'1', '3', '5'}) {
                    Add(Part::Pad, firstStep + bar * StepsPerBar, StepsPerBar, PadPitch(degree, tone), false);
                }
            }
        }
        if (!section.groove.empty()) {
            const Groove& groove = song_.grooves.at(section.groove);
            const std::string kick = Spread(groove.kick, section.bars),
                              snare = Spread(groove.snare, section.bars),
                              hat = Spread(groove.hat, section.bars),
                              bass = Spread(groove.bass, section.bars),
                              arp = Spread(groove.arp, section.bars);
            for (int i = 0; i < steps; ++i) {
                const int step = firstStep + i;
                if (kick[i] == 'x' || kick[i] == 'X') Add(Part::Kick, step, 1, 0, kick[i] == 'X');
                if (snare[i] == 'x' || snare[i] == 'X') Add(Part::Snare, step, 1, 0, snare[i] == 'X');
                if (hat[i] == 'x') Add(Part::Hat, step, 1, 0, false);
                if (hat[i] == 'o') Add(Part::OpenHat, step, 2, 0, false);
                // A held bass note takes the chord of the bar it starts in and keeps that pitch
                // across the bar line.
                const int bassTone = ChordTone(degreeAt(i), bass[i]);
                if (bassTone > -100)
                    Add(Part::Bass, step, HeldSteps(bass, i), BassPitch(degreeAt(i), bassTone), false);
                // Arp digits count chord tones (1 root, 2 third, 3 fifth, 4 octave).
                const char arpChar = arp[i] == '2' ? '3' : arp[i] == '3' ? '5' : arp[i] == '4' ? '8' : arp[i];
                const int arpTone = ChordTone(degreeAt(i), arpChar);
                if (arpTone > -100) {
                    Add(Part::Arp, step, 1, ScalePitch(song_, 7 * (song_.leadOctave - 1) + arpTone), false);
                }
            }
        }
        if (!section.melody.empty()) {
            std::string melody;
            const auto& bars = song_.melodies.at(section.melody);
            for (int bar = 0; bar < section.bars; ++bar) melody += bars[bar % bars.size()];
            for (int i = 0; i < steps; ++i) {
                const int scaleStep = MelodyStep(melody[i]);
                if (scaleStep > -100) {
                    Add(Part::Lead, firstStep + i, HeldSteps(melody, i),
                        ScalePitch(song_, 7 * song_.leadOctave + scaleStep), false);
                }
            }
        }
    }

    // The bass keeps to one octave around the tonic so high degrees do not climb away.
    int BassPitch(int degree, int toneStep) const {
        // Degree 5 has its root on step 4, so the drop puts it on step -3, below the tonic.
        const int drop = (degree - 1) >= 4 ? -7 : 0;
        return ScalePitch(song_, toneStep + drop);
    }

    int PadPitch(int degree, char tone) const {
        int step = ChordTone(degree, tone);
        // Degrees 6 and 7 move down an octave, so pad roots stay between steps 5 and 11: degree 5
        // gives 11 and degree 6 gives 5.
        if (degree - 1 >= 5) step -= 7;
        return ScalePitch(song_, 7 + step);
    }

    const Song& song_;
    std::vector<Event> events_;
};

}  // namespace

int ScalePitch(const Song& song, int scaleStep) {
    // Step -1 gives octave -1 and index 6, so a scale whose last entry is 11 yields root - 12 +
    // 11, one semitone below the root.
    const int octave = FloorDiv(scaleStep, 7);
    return song.root + 12 * octave + song.scale[scaleStep - 7 * octave];
}

std::vector<Event> Arrange(const Song& song) {
    return Arranger(song).Run();
}

}  // namespace songsynth
