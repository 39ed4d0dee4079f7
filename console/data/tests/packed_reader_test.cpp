// The in-place reader of packed values must answer exactly as reading a vorn::VariableData and
// taking its text or integer view does, for whole, cut and foreign values alike.
#include "console/data/packed_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packed_bytes.h"

namespace {

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

struct Reading {
    bool ok = false;
    std::string text;
    int number = 0;
    int used = 0;
};

// The text view read into a std::string, into a pooled SharedText, or the integer view.
enum class View { kText, kPooled, kInt };

Reading ByValue(const std::string& bytes, int window, View view) {
    const bool asText = view != View::kInt;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::uint8_t* cursor = data;
    vorn::VariableData value;
    Reading r;
    r.ok = ReadPackedValue(window, value, cursor) == kPackOk;
    if (r.ok) {
        if (asText)
            r.text = FormatVariableValue(value);
        else
            r.number = GetIntValue(value);
    }
    r.used = static_cast<int>(cursor - data);
    return r;
}

Reading InPlace(const std::string& bytes, int window, View view) {
    PackedReader in(reinterpret_cast<const std::uint8_t*>(bytes.data()), window);
    Reading r;
    if (view == View::kPooled) {
        SharedText pooled;
        r.ok = in.Text(pooled);
        r.text = pooled.str();
    } else {
        r.ok = view == View::kText ? in.Text(r.text) : in.Int(r.number);
    }
    r.used = in.Used();
    return r;
}

TEST(PackedReaderTest, TextAndIntegerViewsMatchTheValuePath) {
    const std::string texts[] = {
        std::string("\x01"
                    "12abc\0",
                    7),
        std::string("\x01\0", 2),
        std::string("\x01"
                    "-7 days\0tail",
                    13),
        std::string("\x01"
                    "no end",
                    7),
        std::string("\x03\x2a\0\0\0", 5),
        std::string("\x03\xff\xff\xff\xff", 5),
        std::string("\x03\0\0\0\x80", 5),
        std::string("\x03\x2a\0", 3),
        std::string("\x06\0\0\0\0\0\0\x10\x40", 9),  // 4.0
        std::string("\x02\x05\0", 3),
        std::string("\x04\x07\0\0\0\0\0\0\0", 9),
        std::string("\x0c\0\0", 3),
        std::string(),
    };
    for (const std::string& bytes : texts) {
        // Every window from nothing to the whole, so cut values are tried too.
        for (int window = 0; window <= static_cast<int>(bytes.size()); ++window) {
            for (View view : {View::kText, View::kPooled, View::kInt}) {
                SCOPED_TRACE(::testing::Message() << Hex(bytes) << " window " << window << " view "
                                                  << static_cast<int>(view));
                Reading expected = ByValue(bytes, window, view);
                Reading got = InPlace(bytes, window, view);
                EXPECT_EQ(got.ok, expected.ok);
                EXPECT_EQ(got.used, expected.used);
                EXPECT_EQ(got.text, expected.text);
                EXPECT_EQ(got.number, expected.number);
            }
        }
    }
}

TEST(PackedReaderTest, ReadsARunAndStopsAtTheFirstUnreadableValue) {
    const std::string run = PackedInt(1) + PackedText("1.SD.4") +
                            std::string(
                                "\x01"
                                "cut",
                                4);
    PackedReader in(reinterpret_cast<const std::uint8_t*>(run.data()),
                    static_cast<int>(run.size()));
    int kind = 0;
    std::string id, rest = "kept";
    ASSERT_TRUE(in.Int(kind));
    ASSERT_TRUE(in.Text(id));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(id, "1.SD.4");
    EXPECT_FALSE(in.Text(rest));
    EXPECT_EQ(rest, "kept");
    SharedText pooled("kept");
    EXPECT_FALSE(in.Text(pooled));
    EXPECT_EQ(pooled, "kept");
    EXPECT_EQ(in.Used(), 13) << "the position stays before the cut value";
}

}  // namespace
