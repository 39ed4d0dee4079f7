// The viewer has no script engine: of all scripts, it runs one statement form, the reload of a
// frame from disk, and refuses every other text.
#pragma once

#include <string>
#include <string_view>

namespace vml {

// True when `script` is exactly window.parent.frames["NAME"].location.reload(); with nothing
// but blanks (spaces, tabs, line ends) around it; `frameName` gets NAME (not empty, no quote).
bool MatchFrameReloadScript(std::string_view script, std::string* frameName);

// The language execScript accepts: "JavaScript", in any case.
bool IsScriptLanguageAccepted(std::string_view language);

}  // namespace vml
