// What a skin image lookup does with a key it cannot draw (absent, or its image unreadable). The
// choice is made at link time (README, "Builds"): the console's archive member ends the process
// after a box; the plug-ins link `tarvex_skin_plugin_image`, whose definition hands out an empty
// placeholder instead, so that a plug-in's dialog never takes the console down with it.
#pragma once

namespace skin {

// True: log the key once and give a 1 x 1 transparent image. False: a box, then exit code 1.
bool MissingSkinImageGivesPlaceholder();

}  // namespace skin
