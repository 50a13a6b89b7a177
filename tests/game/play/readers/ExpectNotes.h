/*
 * Shared by the chart reader tests: checks the note count first, then time, lane, kind and end of
 * each note in order.
 */
#pragma once
// Compares a chart's notes with the expected ones, naming the first that differs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/Chart.h"

struct ExpectedNote {
    double timeMs;
    int lane;
    double endMs = -1;  // a hold's end; -1: a tap
};

inline void ExpectNotes(const play::Chart& chart, const std::vector<ExpectedNote>& expected) {
    // Returns early on a count mismatch, because the loop indexes both lists; the calling test
    // itself goes on.
    ASSERT_EQ(chart.notes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const play::ChartNote& note = chart.notes[i];
        const ExpectedNote& want = expected[i];
        SCOPED_TRACE("note " + std::to_string(i));
        EXPECT_NEAR(note.timeMs, want.timeMs, 1e-6);
        EXPECT_EQ(note.lane, want.lane);
        // A tap must carry its own start as its end.
        if (want.endMs < 0) {
            EXPECT_EQ(note.kind, play::NoteKind::Tap);
            EXPECT_EQ(note.endMs, note.timeMs);
        } else {
            EXPECT_EQ(note.kind, play::NoteKind::Hold);
            EXPECT_NEAR(note.endMs, want.endMs, 1e-6);
        }
    }
}
