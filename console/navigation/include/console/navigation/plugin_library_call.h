// One call into a plug-in library named by the template cache: the library is loaded through
// the platform loader (program folder, then plug-in folder) by a bare file name only, its export
// looked up by name and called once, and the library unloaded again; nothing stays loaded
// between two user actions. A name holding "/", "\" or ".." is refused before the loader sees it,
// so a name that came from the server never picks an arbitrary file.
//
// Resources: while a library that asks for it runs, it is the resource module (the previous
// resource module is saved after the load, and put back after the call and before the unload);
// after every call the console's own resource module is made current again first.
#pragma once

#include <functional>
#include <string>

#include "console/data/plugin_add_hooks.h"  // IsBareLibraryName: the name rule used here
#include "platform/modules.h"

enum class PluginCallResult {
    kCalled,
    kRefusedName,  // not a bare file name: not loaded
    kNotLoaded,    // the loader found or loaded nothing
    kNoExport,     // loaded, no such export; unloaded again
};

// Loads `library`, looks up `function` and hands its address to `call` (which casts it to the
// export's type and calls it), then unloads. `asResourceModule`: the library is the resource
// module from after the load to before the unload (also when the export is missing).
PluginCallResult CallPluginLibrary(const std::string& library, const std::string& function,
                                   bool asResourceModule, const std::function<void(FARPROC)>& call);
