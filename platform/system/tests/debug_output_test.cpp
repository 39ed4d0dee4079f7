#include "platform/debug_output.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temp_folder.h"

using tarvex_test::TempFolder;

namespace {

TEST(DebugOutputTest, TextsReachTheSinkInOrder) {
    std::string seen;
    tarvex::set_debug_output_sink([&](std::string_view t) { seen.append(t); });
    OutputDebugStringA("begin add monitor 1.2\r\n");
    OutputDebugString(nullptr);
    OutputDebugString("end add monitor 1.2\r\n");
    tarvex::set_debug_output_sink([](std::string_view) { throw 1; });
    OutputDebugStringA("a failing listener is ignored");
    tarvex::set_debug_output_sink({});
    OutputDebugStringA("dropped without a listener\n");
    EXPECT_EQ(seen, "begin add monitor 1.2\r\nend add monitor 1.2\r\n");
}

TEST(DebugOutputTest, EnvironmentNamesAFileListener) {
    TempFolder tmp;
    std::string file = tmp.File("trace.txt");
    setenv("TARVEX_DEBUG_OUTPUT", file.c_str(), 1);
    OutputDebugStringA("one\n");
    OutputDebugStringA("two\n");
    unsetenv("TARVEX_DEBUG_OUTPUT");
    OutputDebugStringA("not written\n");
    EXPECT_EQ(tmp.Read("trace.txt"), "one\ntwo\n");
}

}  // namespace
