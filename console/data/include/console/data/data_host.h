// What the console data code needs of the program that links it: texts by id, the report of a
// missing Cipherpad, plain message boxes, the clock and sleep that the pools' waits and the
// caches' rules use, what the login established (server address, web port, user id,
// single-server mode), the application's shared state (entity root key, local tree file, plug-in
// label cache, data lock), the current node of the monitor tree and the objects of the data
// document.
// The console's core installs its own host at start-up; without one the default host answers
// (empty texts, the report on standard error, the system clock, real sleeps). Tests install a
// host that moves time without waiting.
#pragma once

#include <cstdint>
#include <list>
#include <mutex>
#include <string>

#include "foundation/values/variable_data.h"

class CCommObj;
class CPluginLabelCache;

// A node of the console's monitor tree as the data code sees it. The host keeps one per tree
// node; its address identifies the node (the monitor records remember which node they loaded).
struct DataNode {
    std::string m_strId;        // the entity id
    int m_nKind = 0;            // 1 monitor, 2 device, 3 group
    std::string m_strParentId;  // the id of the node's parent entity (empty at the top)
};

class CDataHost {
public:
    virtual ~CDataHost() = default;
    // The text of a resource id in the current language; empty when the id has no text.
    virtual std::string LoadText(int id);
    // Tells the operator that Cipherpad.dll cannot be loaded. The caller ends the process after
    // it (exit code 0).
    virtual void ReportMissingCipherpad(const char* message);
    // Ends the process after the report; tests override it to record the call instead.
    virtual void ExitProcess(int code);
    // Seconds since 1970 (UTC).
    virtual std::int64_t Now();
    // Milliseconds of a monotonic clock (the tick count), for measuring waits.
    virtual std::int64_t TickCount();
    // Blocks the calling thread for about `milliseconds`.
    virtual void Sleep(int milliseconds);

    // The data server the operator logged in to (empty before the login).
    virtual std::string GetServerAddress();
    // The web service's HTTP port on that server (8121 unless the login learnt another).
    virtual int GetWebPort();
    // The logged-in user's id (empty before the login).
    virtual std::string GetUserId();
    // True when the console runs in single-server mode (every request goes to the login server).
    virtual bool IsSingleServer();
    // Calls a function of a plug-in library the program preloaded, with a list of values. True
    // without calling anything when the library or the function is not preloaded; false when
    // the call failed. The default host preloads nothing.
    virtual bool CallPreloadedFunction(const std::string& library, const std::string& function,
                                       std::list<vorn::VariableData>& values);

    // ---- Plain message boxes ----
    // Shows a plain application message box with the text and the MB_ type bits and answers the
    // button chosen (IDOK = 1 ...). The default host writes the text to standard error and
    // answers 1.
    virtual int MessageBox(const std::string& text, unsigned type);

    // ---- Application state ----
    // True when log database servers are looked up at the HqU first (the console's data source).
    virtual bool GetDataSource();
    // The open ZQSE key of the entity tree's root, shared by the user-interface thread; holds
    // -1 while none is open. The default host keeps one that stays -1.
    virtual void*& GetEntityRootKey();
    // The local tree file (the template cache); -1 while none is open.
    virtual void*& GetLocalTreeFile();
    // The application's plug-in label cache. The default host keeps one for the process.
    virtual CPluginLabelCache& GetPluginLabelCache();
    // The app-wide data lock: one process-wide re-entrant lock, held only around short reads of
    // shared objects (never across a network wait of another thread's making).
    virtual std::recursive_mutex& GetDataLock();

    // ---- Data document ----
    // The current node of the monitor tree, null when none is selected. The pointer stays valid
    // while the node exists.
    virtual const DataNode* GetCurrentNode();
    // The document's object of the entity id; null when the document has none.
    virtual CCommObj* FindCommObj(const std::string& id);
    // The address of the task server that runs the entity. The console keeps a process-wide
    // map by id and asks the object again only when the id is not in the map or `force` is set;
    // an object that cannot answer keeps and gives the empty address (true). The default host
    // keeps no map: it asks the found object (GetTaskServerAddress at the login server) every
    // time, and gives false when the object cannot answer. Both give false when the document
    // has no object for the id.
    virtual bool LookupTaskServerAddress(const std::string& id, std::string& address, bool force);
};

// The host in use; never null.
CDataHost& GetDataHost();
// Installs a host (owned by the caller, alive until replaced); null restores the default.
void SetDataHost(CDataHost* host);

// Text ids the data code asks for.
constexpr int kTextTimePattern = 185;  // the handle log's time pattern, to the second
