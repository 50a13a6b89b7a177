// The strtod reading the browser build uses in place of floating from_chars must answer as
// the library's own from_chars does: value, where it stopped, and the error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "common/FromChars.h"

namespace {

// Reads one text with both functions and compares error, stopping place and value, each only as
// far as the library defines it.
template <typename Float>
void ExpectSameAsLibrary(const std::string& text) {
    // No case below reads as 7, so a reading that reports success without storing a value is
    // caught.
    Float ours = 7, library = 7;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto byStrtod = StrtodFromChars(first, last, ours);
    const auto byLibrary = std::from_chars(first, last, library);
    EXPECT_EQ(byStrtod.ec, byLibrary.ec) << '"' << text << '"';
    if (byLibrary.ec == std::errc::invalid_argument) return;  // where it stops is unspecified then
    EXPECT_EQ(byStrtod.ptr - first, byLibrary.ptr - first) << '"' << text << '"';
    // For a number out of range only the error and the stopping place are compared.
    if (byLibrary.ec != std::errc()) return;
    // NaN is checked by kind, as its sign and payload bits may differ.
    if (std::isnan(library)) {
        EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
    } else {
        // Comparing bytes tells -0 from 0, which == would call equal.
        EXPECT_EQ(std::memcmp(&ours, &library, sizeof ours), 0)
            << '"' << text << "\": " << ours << " vs " << library;
    }
}

TEST(FromChars, StrtodReadsAsTheLibrarysFromChars) {
    // Many of these are texts where plain strtod differs: it skips the spaces in "  1", accepts
    // "+1" and reads "0x1p3" as 8, while from_chars refuses the first two and stops at the x of
    // the third.
    const char* cases[] = {
        "0",
        "-0",
        "1",
        "-1.5",
        "3.14159",
        "0.1",
        "1e10",
        "1E-5",
        "2.5e+3",
        ".5",
        "5.",
        "-.25",
        "123abc",
        "1.5.2",
        "1e",
        "1e+",
        "  1",
        "+1",
        "-+1",
        "",
        "-",
        "abc",
        "0x1p3",
        "-0x10",
        "inf",
        "-inf",
        "INF",
        "infinity",
        "nan",
        "-nan",
        "nan(1)",
        "1e400",
        "-1e400",
        "1e-400",
        "340282356779733661637539395458142568448",
        "0.30000000000000004",
        "9007199254740993",
        "2.2250738585072011e-308",
        "1.00000005960464477539062499",
        "1.000000059604644775390625",
    };
    // Some texts matter for one type only: the 39-digit number overflows float but fits double.
    for (const char* text : cases) {
        ExpectSameAsLibrary<double>(text);
        ExpectSameAsLibrary<float>(text);
    }
}

TEST(FromChars, NumberFromCharsReadsWholeAndFloatingNumbers) {
    const std::string whole = "-42";
    int integer = 0;
    EXPECT_EQ(NumberFromChars(whole.data(), whole.data() + whole.size(), integer).ec, std::errc());
    EXPECT_EQ(integer, -42);
    const std::string floating = "0.125";
    double value = 0;
    EXPECT_EQ(NumberFromChars(floating.data(), floating.data() + floating.size(), value).ec, std::errc());
    // 0.125 is a power of two, so exact equality holds.
    EXPECT_EQ(value, 0.125);
}

}  // namespace
