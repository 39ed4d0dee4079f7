// The one way the console shows a message box: the NoticeBox library's ZqMessageBox, owned by
// the window registered under code 1 on the view/event bus, else the desktop.
#pragma once

#include <string>

#include "platform/win_types.h"

// How boxes are shown. Headless without scripted input nobody can answer a box: the text goes to
// standard error and the answer is 1 (OK), as if the operator had pressed the only button.
enum class NoticeBoxMode {
    kShow,           // through NoticeBox
    kStandardError,  // text to standard error, answer 1
};

void SetNoticeBoxMode(NoticeBoxMode mode);
NoticeBoxMode GetNoticeBoxMode();

// The button pressed, or (unsigned)-1 when NoticeBox or its export is missing or there is no
// owner window. Type values are ZqMessageBox's (0: one OK button).
unsigned ShowNoticeBox(const std::string& text, const std::string& caption = {}, int type = 0);

// Loads the NoticeBox library now, as the first box would; true when it is loaded.
bool LoadNoticeBox();
// Whether the NoticeBox library is loaded (by the first box or LoadNoticeBox).
bool IsNoticeBoxLoaded();
// Unloads the NoticeBox library when it is loaded; a later box loads it again. Only when no other
// thread can be showing a box: the main frame's close calls it once the workers are gone.
void ReleaseNoticeBox();
