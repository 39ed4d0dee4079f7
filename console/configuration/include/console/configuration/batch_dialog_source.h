// BatchDialogSource: what the batch dialogs (interval, re-check count, fixed task server,
// thresholds) read and where they send, in one place, so that a test can give a small tree, a
// few objects, the type definitions and a scripted server without a logged-in console.
// DocumentSource() answers from the data document, the current user's rights, the console's
// local tree file and the servers of the login.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "console/configuration/batch_change.h"

class CCommObj;
struct TSInfoList;
struct TreeData;

struct BatchDialogSource {
    // The document's root node (null when there is none).
    std::function<TreeData*()> root;
    // The object of an id; null when the document has none.
    std::function<CCommObj*(const std::string& id)> find;
    std::function<std::string(TreeData* node)> iconKey;
    // Whether the current user may operate the object of the id.
    std::function<bool(const std::string& id)> canOperate;
    // Whether the type definitions (PluginData of the local tree file) can be read at all.
    std::function<bool()> typesReadable;
    // Whether the local tree file holds the type's key (PluginData\<plug-in>).
    std::function<bool(const std::string& plugin)> typeKnown;
    // A property of PluginData\<plug-in>\<path> ("" for the type's own key) of the local tree
    // file: false when the key or the property is missing.
    std::function<bool(const std::string& plugin, const std::string& path, const std::string& name,
                       std::string& value)>
        typeProperty;
    // The type's return values with a label (sub-keys of PluginData\<plug-in>\Output that have
    // `zqlabel`), in key order: name and label.
    std::function<std::vector<std::pair<std::string, std::string>>(const std::string& plugin)>
        typeOutputs;
    // Sends a batch command: the result (1 accepted) and whether a connection was had.
    std::function<int(const char* verb, const std::vector<std::uint8_t>& payload, bool& connected)>
        send;
    QueuePush push;
    std::function<std::string()> server;
    // Where the task-server chooser asks for the task servers (null: the central control unit).
    int (*taskServers)(const char* hqu, TSInfoList** out) = nullptr;

    static BatchDialogSource DocumentSource();

    // Helpers over the functions above (an unset function reads as "nothing").
    CCommObj* Find(const std::string& id) const { return find ? find(id) : nullptr; }
    std::string IconKey(TreeData* node) const { return iconKey ? iconKey(node) : std::string(); }
    bool CanOperate(const std::string& id) const { return !canOperate || canOperate(id); }
    std::string TypeText(const std::string& plugin, const std::string& path,
                         const std::string& name) const;
    std::string Server() const { return server ? server() : std::string(); }
    // The plug-in name of the id's object; empty without an object or a name.
    std::string PluginOf(const std::string& id) const;
};
