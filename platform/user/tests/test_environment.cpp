// Pins the fonts of every window test before the first caption is drawn.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi_surface.h"
#include "testing/test_paths.h"

namespace {
class FontEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(tarvex::gfx::UseFontConfigFile(
            tarvex_test::SourcePath("platform/user/tests/fonts.conf")));
    }
};
const auto* const kFonts = ::testing::AddGlobalTestEnvironment(new FontEnvironment);
}  // namespace
