/*
 * Checks that ReadInt and ReadFloat accept a field only when all of it is a number, using helpers
 * that fold the success flag and the value into one optional.
 */
#include "engine/base/FieldNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

using engine::ReadFloat;
using engine::ReadInt;

namespace {

std::optional<float> Float(const std::string& field) {
    float out = 0;
    return ReadFloat(field, out) ? std::optional<float>(out) : std::nullopt;
}

std::optional<int> Int(const std::string& field) {
    int out = 0;
    return ReadInt(field, out) ? std::optional<int>(out) : std::nullopt;
}

}  // namespace

// A field is a number whole or not at all; plain decimals read as strtof reads them.
TEST(FieldNumbersTest, AFieldIsANumberWholeOrNotAtAll) {
    // The last of the bad fields is all digits but too large for an int.
    EXPECT_EQ(Int("1174"), 1174);
    EXPECT_EQ(Int("-3"), -3);
    for (const char* bad : {"", " 1", "1 ", "12abc", "+1", "1.5", "99999999999"})
        EXPECT_EQ(Int(bad), std::nullopt) << '"' << bad << '"';

    for (const char* decimal : {"66.50", "0.00", "13.3", "-0.5", "1.", "80", "0.125", "1023.999"})
        EXPECT_EQ(Float(decimal), std::strtof(decimal, nullptr)) << decimal;
    // Not plain decimals, yet still accepted; a leading plus is fine here though ReadInt refuses
    // it.
    for (const char* other : {".5", "+2.5", "1e3"})
        EXPECT_EQ(Float(other), std::strtof(other, nullptr)) << other;
    for (const char* bad : {"", "1.5.", "1.-5", "1,5", "66.50 ", "x", "1.2345678x"})
        EXPECT_EQ(Float(bad), std::nullopt) << '"' << bad << '"';
}
