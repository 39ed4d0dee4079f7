// Functions a plug-in or a device type names to be called around the adding of an object:
//
//   PluginData\<plug-in>       afterAdd / funcNameAfterAdd              RunAfterAddedDll
//   PluginData\<plug-in>       afterAddobj / funcNameAfterAddobj        RunPluginAddObjHook
//   EntityTemplate\<type>      afterAddobj / funcNameAfterAddobj        RunDeviceAfterAddHook
//   EntityTemplate\<type>      beforeAddObj / funcNamebeforeAddobj      RunDeviceBeforeAddHook
//
// The direct call loads the named library through the platform loader, which looks only in the
// program and plug-in folders; a name that is not a bare file name (a '/', a '\' or "..") is
// refused before that. The other forms go to the preloaded libraries of the host.
//
// Locks: one hook lock serialises every read of hook properties, so every use of the PluginData
// handles (one per server, kept open while the console runs) and of the objects' EntityTemplate
// handles. The hooks themselves run outside it, on the caller's thread.
#pragma once

#include <string>

#include "platform/cstring.h"

class CCommObj;

void GetAfterAddedDll(CString& dll, CString& function, const CString& plugin,
                      const CString& server);
void GetPluginAddObjHook(CString& dll, CString& function, const CString& plugin,
                         const CString& server);
void GetDeviceAddHook(CCommObj& object, CString& dll, CString& function, const CString& deviceType,
                      const CString& server, bool before);

void RunAfterAddedDll(const std::string& newId, const std::string& plugin,
                      const std::string& server);
void RunPluginAddObjHook(const std::string& newId, const std::string& plugin,
                         const std::string& server, CCommObj* object, int extra);
void RunDeviceBeforeAddHook(CCommObj& object, const CString& server);
void RunDeviceAfterAddHook(const std::string& server, CCommObj& object);

// True for a library name without a path: no '/', no '\' and no "..".
bool IsBareLibraryName(const std::string& name);
// Closes the kept PluginData handles (tests, and the console at exit).
void CloseAddHookHandles();
