// The console core's answers to the console data code (CDataHost) and to the skin toolkit
// (skin::SkinHost): texts from the application's text table, message boxes (NoticeBox; plain
// boxes and the missing-Cipherpad report through the framework's box), the system clock, what
// the login established, the application's shared state (local tree file, plug-in label
// cache, data lock) and the document's objects.
#pragma once

#include <map>
#include <mutex>

#include "console/data/data_host.h"
#include "skin/host/skin_host.h"

class CCoreDataHost : public CDataHost {
public:
    std::string LoadText(int id) override;
    void ReportMissingCipherpad(const char* message) override;
    std::int64_t Now() override;
    void Sleep(int milliseconds) override;
    std::string GetServerAddress() override;
    int GetWebPort() override;
    std::string GetUserId() override;
    bool IsSingleServer() override;
    // Through the process-wide preload map; the function gets the value list's address.
    bool CallPreloadedFunction(const std::string& library, const std::string& function,
                               std::list<vorn::VariableData>& values) override;
    int MessageBox(const std::string& text, unsigned type) override;
    void*& GetLocalTreeFile() override;
    CPluginLabelCache& GetPluginLabelCache() override;
    std::recursive_mutex& GetDataLock() override;
    const DataNode* GetCurrentNode() override;
    CCommObj* FindCommObj(const std::string& id) override;
    // Keeps one address per entity id for the process, so that readers of passive logs do not
    // ask the central control unit once per record. An id already known (and `force` not set)
    // answers from the map. Otherwise the document's object is asked: what it answers is kept
    // and given, and an object whose address cannot be resolved (not placed, the HqU does not
    // answer, a monitor) keeps and gives the empty text, so it too is asked only once. True in
    // both cases. An id the document does not hold gives false and keeps nothing; `address`
    // is then unchanged. Several threads may call it.
    bool LookupTaskServerAddress(const std::string& id, std::string& address, bool force) override;

    // Forgets every kept task-server address (a new login asks every object again).
    void ClearTaskServerAddresses();

private:
    std::mutex m_addressLock;
    std::map<std::string, std::string> m_addresses;
};

class CCoreSkinHost : public skin::SkinHost {
public:
    std::string LoadText(unsigned id) override;
    int ShowNoticeBox(const char* text, const char* caption, int type) override;
    void AppendTimedLogLine(const char* fileName, int level, const char* text) override;
    // A new pop-up menu for the menu bar from the maker the frame installs; null without one.
    skin::bars::DSMenuBarPopup* CreateMenuBarPopup() override;
    // A new scroll mirror for a skinned edit from the maker the controls install; null without
    // one (the edit keeps its own bars).
    skin::ScrollMirror* CreateScrollMirror() override;
};

// The maker of the menu bar's pop-up menus that the core's skin host hands out (null: none, so
// the bar opens no pop-up). The frame installs its own at start-up.
using MenuBarPopupFactory = skin::bars::DSMenuBarPopup* (*)();
void SetMenuBarPopupFactory(MenuBarPopupFactory factory);

// The maker of the scroll mirrors that the core's skin host hands out (null: none). The shared
// controls install theirs in RegisterControls().
using ScrollMirrorFactory = skin::ScrollMirror* (*)();
void SetScrollMirrorFactory(ScrollMirrorFactory factory);

// Installs the core's hosts in the data code and the skin toolkit (start-up, before anything
// else runs). Idempotent.
void InstallCoreHosts();
// The core's data host (installed or not).
CCoreDataHost& CoreDataHost();
