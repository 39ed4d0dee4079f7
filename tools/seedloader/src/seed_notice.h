// SeedLoader's one message box, through NoticeBox loaded for the box alone and freed after it,
// owned by no window (NoticeBox centres it over the window in front). Nothing is shown when
// NoticeBox or its export is missing.
#pragma once

#include <string>

// The button NoticeBox answered, -1 when nothing could be shown.
int ShowSeedNotice(const std::string& text);
