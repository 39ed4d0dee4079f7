// Who paints a skinned edit's text. The choice is made when a deliverable is linked, not at run
// time: the toolkit library carries the console's routine (ds_edit_text_console.cpp: the platform
// edit paints its own text in the colour the edit's colour request answers, COLOR_STATIC_TEXT),
// and the plug-ins link the small library tarvex_skin_plugin_text, whose routine
// (ds_edit_text_plugin.cpp) takes the place of the console's and paints a single-line edit's text
// itself, on one vertically centred line in COLOR_EDIT_TEXT. See skin/README.md.
#pragma once

class CDSEdit;

namespace skin {

// Called for the edit's WM_PAINT. Returns false when the edit's text is left to the platform
// edit's own painting (the caller then lets it paint); true when the routine has painted the
// whole client area and validated it.
bool PaintEditText(CDSEdit& edit);

}  // namespace skin
