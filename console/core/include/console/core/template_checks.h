// Document operations that the monitor tree, the device and monitor pages and the dialogs use
// with the local template database: whether a monitor may be deleted (its device type's
// MonitorEx list), copying one template and its plug-in data from the server or deleting them
// locally, the help text of a dialog field, and the warning about a disabled ancestor.
//
// None takes a lock; each opens key handles of its own on the shared local template database.
#pragma once

#include <string>

#include "platform/cstring.h"

class CCommObj;
class CHqDataDocoment;
class CUser;
struct TreeData;

class CTemplateChecks {
public:
    explicit CTemplateChecks(CHqDataDocoment& document) : m_document(document) {}
    CTemplateChecks(const CTemplateChecks&) = delete;
    CTemplateChecks& operator=(const CTemplateChecks&) = delete;

    // 1 when the monitor node may be deleted, else 0. The answer is kept in the node's deletion
    // cache, except when `user` may not operate on the parent (0), when an object is missing
    // or the type's list cannot be read (1): those are asked again next time. A sub-device
    // whose own list keeps the monitor is answered by the owning device type's list.
    int CanDeleteMonitor(TreeData* node, const CUser* user);
    // 1 when the MonitorEx list at `path` (below EntityTemplate) lets the plug-in's monitors go:
    // the list is empty, no sub-key is named after the plug-in, or the first sub-key whose
    // zqpluginname is the plug-in has a zqtype other than "-1". -1 when the list cannot be opened.
    int IsMonitorTypeRemovable(const std::string& plugin, const std::string& path);
    // Copies EntityTemplate\<path> and the PluginData of its plug-in from the server into the
    // local template database; 1 when both arrived, else 0.
    int PrepareNewMonitorTemplate(const std::string& path);
    // Deletes EntityTemplate\<path> and its plug-in's PluginData from the local template
    // database; 1 when the template was found, else 0.
    int DeleteLocalTemplate(const std::string& path);
    // The help text of field `field` of dialog `number` (EntityTemplate\zqhelp\<number>) into
    // `result`; 1 when the key was read (the text is empty when it has no such field), else 0.
    int GetTemplateHelp(int number, CString* result, const std::string& field);
    // Tells the operator (text 34182 with the ancestor's name) when an entity above the object
    // is disabled; the walk goes up one entity at a time (device, group, ...).
    void WarnDisabledAncestor(CCommObj* object);
    // The disabled ancestor WarnDisabledAncestor names; null when there is none.
    CCommObj* FindDisabledAncestor(CCommObj* object);

private:
    CHqDataDocoment& m_document;
};

// The same operations on the application's document (nothing, 0, when there is none): the
// queued template changes and the pages call these.
int PrepareNewMonitorTemplate(const std::string& path);
int DeleteLocalTemplate(const std::string& path);
void WarnDisabledAncestor(CCommObj* object);
