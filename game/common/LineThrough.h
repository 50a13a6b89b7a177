#pragma once
// The straight line through (x1, y1) and (x2, y2), at x, in float: the sizes that follow the
// screen's aspect (the main scene's lists, the play's field of view) between a 16:9 and a
// 19:9 screen, and beyond them.

inline float LineThrough(float x1, float y1, float x2, float y2, float x) {
    const float m = (y1 - y2) / (x1 - x2);
    return m * x + (y1 - m * x1);
}
