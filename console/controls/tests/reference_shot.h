// Screens compared with the pictures kept in console/controls/tests/reference/ (written afresh
// from a run when TARVEX_UPDATE_REFERENCES is set), for the controls' own test program.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frame_picture.h"
#include "platform/display.h"

namespace controls_test {

// Glyph shading may differ between font builds, so a pixel counts as changed beyond a channel
// difference of 48, and at most one pixel in a thousand may change: a bar, a band or a button
// drawn wrong changes far more.
inline void ExpectLikeReference(tarvex::display::HeadlessDisplay& display,
                                const std::string& name) {
    display.PumpUntilIdle();
    const frame_shots::Picture shown = frame_shots::Compose(display);
    const frame_shots::Picture reference =
        frame_shots::Reference(shown, "console/controls/tests/reference", name);
    ASSERT_FALSE(reference.empty()) << "no reference " << name;
    POINT first{-1, -1};
    EXPECT_LE(frame_shots::CountDiffering(shown, reference, 48, &first),
              shown.width * shown.height / 1000)
        << name << ": pixels differ from the reference, the first at " << first.x << "," << first.y;
}

}  // namespace controls_test
