// The file-open dialog of the map editors' picture fields: default extension "jpg", the picture
// filter of text 33717, hide-read-only, overwrite-prompt and file-must-exist, opening in the
// folder of the path the field holds.
#pragma once

#include <string>

class CWnd;

constexpr int kTextDevicePictureFilter = 33717;

// True with the chosen file in `path`; `path` is also where the dialog starts.
bool ChooseDevicePictureFile(CWnd* owner, std::string& path);
