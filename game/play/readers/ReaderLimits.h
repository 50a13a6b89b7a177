#pragma once
// What a chart from outside may hold: anyone can make one, so each reader refuses a file
// past these rather than let it grow memory or time without bound.

#include <cstddef>
#include <cstdint>

namespace play::limits {

constexpr std::size_t MaxNotes = 100'000;            // notes of one chart, taps and holds
constexpr std::size_t MaxTimingEvents = 100'000;     // tempo changes, stops, delays, warps of one chart
constexpr std::size_t MaxChartFileBytes = 32 << 20;  // one .osu, .sm or .ssc
constexpr int MaxRowsPerMeasure = 192;               // finest a simfile measure is divided
constexpr double MinBpm = 1;                         // slowest tempo, beats per minute
constexpr double MaxBpm = 10'000;                    // fastest tempo
constexpr double MaxStopSeconds = 60;                // longest stop or delay
constexpr double MaxTimeMs = 2 * 60 * 60 * 1000.0;   // latest (and earliest) note time, 2 hours

constexpr std::size_t MaxZipEntries = 1'000;                 // files and folders of one archive
constexpr std::uint64_t MaxZipUnpackedBytes = 512ull << 20;  // all of an archive's files unpacked
constexpr double MaxZipRatio = 200;                          // unpacked size over packed size, per file

}  // namespace play::limits
