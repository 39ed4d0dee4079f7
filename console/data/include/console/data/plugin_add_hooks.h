// Functions a plug-in or a device type names to be called around the adding of an object, and
// after an object was saved:
//
//   PluginData\<plug-in>       afterAdd / funcNameAfterAdd              RunAfterAddedDll
//   PluginData\<plug-in>       afterAddobj / funcNameAfterAddobj        RunPluginAddObjHook
//   EntityTemplate\<type>      afterAddobj / funcNameAfterAddobj        RunDeviceAfterAddHook
//   EntityTemplate\<type>      beforeAddObj / funcNamebeforeAddobj      RunDeviceBeforeAddHook
//   PluginData\<plug-in>       afterSave / funcNameAfterSave            RunAfterSavedDll
//   EntityTemplate\<type>      afterSaveobj / funcNameAfterSaveobj      RunDeviceAfterSaveHook
//
// The save hooks follow the add hooks of their kind: a monitor's is a direct call of
// f(hook text, plug-in name, id), a device's goes to the preloaded table with [hook text, the
// object's address]; the hook texts are the ones the save was given.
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

void GetAfterSavedDll(CString& dll, CString& function, const CString& plugin,
                      const CString& server);
void GetDeviceSaveHook(CCommObj& object, CString& dll, CString& function, const CString& deviceType,
                       const CString& server);

void RunAfterAddedDll(const std::string& newId, const std::string& plugin,
                      const std::string& server);
void RunAfterSavedDll(const std::string& hookText, const std::string& plugin, const std::string& id,
                      const std::string& server);
void RunDeviceAfterSaveHook(const std::string& server, const std::string& hookText,
                            CCommObj& object);
void RunPluginAddObjHook(const std::string& newId, const std::string& plugin,
                         const std::string& server, CCommObj* object, int extra);
void RunDeviceBeforeAddHook(CCommObj& object, const CString& server);
void RunDeviceAfterAddHook(const std::string& server, CCommObj& object);

// True for a library name without a path: no '/', no '\' and no "..".
bool IsBareLibraryName(const std::string& name);
// Closes the kept PluginData handles (tests, and the console at exit).
void CloseAddHookHandles();
