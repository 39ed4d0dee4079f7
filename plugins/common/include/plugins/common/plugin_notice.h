// The plug-ins' message boxes, shown through NoticeBox. QueryWatch loads NoticeBox on its first
// box and keeps the handle until the module's unload (FreePluginNoticeBox), so that the console
// keeps no reference of ours once it has freed the plug-in. During the call NoticeBox's module
// is the resource module, as its boxes need their own templates.
#pragma once

namespace tarvex::plugins {

// The button pressed (1 OK/Yes-style results of NoticeBox: 1, 2, 6, 7), or -1 when NoticeBox
// or its export "ZqMessageBox" is missing or there is no owner window (nothing is shown then).
int ShowPluginNoticeBox(const char* text, const char* caption, int type);
// With an empty caption.
int ShowPluginNotice(const char* text, int type);
// The resource text of `id` (from the plug-in's string table) in a box.
int ShowPluginNoticeText(unsigned id, int type);

// A box from a NoticeBox loaded for this box alone and freed after it (the small plug-ins'
// way), owned by the main window of the calling thread: -1 without one (nothing is shown), or
// when NoticeBox or its export is missing. The test hook stands in for it as above.
int ShowPluginNoticeOnce(const char* text, const char* caption, int type);

// Frees the kept NoticeBox handle; the next box loads it again.
void FreePluginNoticeBox();

// Replaces the box for tests that script answers: called instead of NoticeBox with the text,
// the caption and the type. Null restores NoticeBox.
using PluginNoticeHook = int (*)(const char* text, const char* caption, int type);
void SetPluginNoticeHook(PluginNoticeHook hook);

}  // namespace tarvex::plugins
