// One release for everything the plug-ins' build of the toolkit sets up while its module is
// loaded: caches, the Skinpack binding, path strings, tables, hooks, buffers. Each part that
// sets something up registers how to undo it; the module's unload calls `ReleaseSkinModule`
// once, and a second call (or a call when nothing was set up) does nothing. Afterwards the
// toolkit can be set up again from scratch, as when the module is loaded anew.
//
// Not for use while other threads still draw: the module's unload runs after its windows are
// gone.
#pragma once

namespace skin::extended {

using ModuleRelease = void (*)();

// Adds `release` to the releases run by the next `ReleaseSkinModule`. Adding the same function
// again while it is still pending does nothing (it runs once).
void AddModuleRelease(ModuleRelease release);

// Runs every pending release, the last added first, and forgets them. A release may add new
// releases; they run in the same call.
void ReleaseSkinModule();

// How many releases are pending (for the module's own checks and for tests).
int PendingModuleReleases();

}  // namespace skin::extended
