// CControlWnd: one field of a template-driven property form. Device settings and monitor
// dialogs have no fixed forms: each property of a device template (EntityTemplate, key
// <type>\Property\InputProperty\<name>) or input of a monitor plug-in (PluginData, key
// <plugin>\Input\<name>) is described by the attributes of its key in the local tree file. A
// field reads them (LoadTemplate), makes its row on a host window (CreateControl: label, input
// control, marks and buttons, stacked by the host from y 20 with ids from its counter), shows a
// value (SetValue), reads it back (GetValue) and checks it (IsValueValid). The workbook export and
// import use the same objects as descriptions only, without windows.
//
// Ownership: the host's list owns the fields (made with new); a field owns its choices. Its
// windows are children of the host and die with it.
//
// Threads: everything runs on the user-interface thread except the plug-in fetch of a
// "combobox" whose zqdll and zqdllfun are set. StartRefreshChoices empties the list and starts a
// worker that only asks the plug-in function (on the object's task server through the queues,
// or by TalkWithQueue in single-server mode) and parses the reply within its length; the parsed
// choices are handed back through a hidden window of the host by a posted message, and the
// user-interface thread fills the combo, shows the value and sends 2118 to the notify window.
// Closing the host cancels the fetch; deleting the field cancels and joins its worker. A result
// that arrives after the host closed is freed with the shared fetch record.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>

#include "console/controls/drop_data.h"
#include "console/controls/monitor_combo_ex.h"
#include "platform/calendar.h"
#include "platform/cstring.h"
#include "platform/object.h"
#include "platform/wnd.h"

class CDateTimeCtrl;
class CDSGrouopBox;
class CDSStatic;
class CDSSysLinkCtrl;
class CDynEvtButton;
class CChoiceFetchWnd;
class CGroupBoxPlacer;

// What a plug-in fetch asks (copied for the worker, which touches no window).
struct ChoiceFetchRequest {
    std::string server;         // the target server (the object's, or the console's)
    std::string consoleServer;  // the data server the console logged in to
    std::string dll;
    std::string function;
    std::string objectId;
    std::string userId;
    std::string parameters;  // sent as a zeroed block of its length + 2 bytes
    bool singleServer = false;
};

class CControlWnd : public CObject {
public:
    // Plug-in replies of this many bytes or more are not taken.
    static constexpr std::size_t kReplyLimit = 51200;
    static constexpr UINT kFilledMessage = 2118;  // to the notify window, wParam and lParam 0
    static constexpr UINT kFetchButtonOffset = 900;
    static constexpr int kTextDateDisplay = 180;     // the date picker's display pattern
    static constexpr int kTextFetch = 33546;         // the fetch button's caption
    static constexpr int kTextFetchedLater = 34701;  // a plug-in "dropbox" before its fetch
    // The stored form of "dayctrl" and "daytimectrl" values.
    static constexpr const char* kStoredTimePattern = "%Y-%m-%d %H:%M:%S";

    // Asks the plug-in function; true with the reply bytes. `cancel` turns true when the host
    // closes. Runs on the worker thread.
    using ChoiceFetcher = std::function<bool(const ChoiceFetchRequest& request,
                                             const std::atomic<bool>& cancel, std::string& reply)>;

    CControlWnd();
    ~CControlWnd() override;
    CControlWnd(const CControlWnd&) = delete;
    CControlWnd& operator=(const CControlWnd&) = delete;

    // Reads the attributes of one property: the caller's key handle is pointed at `keyPath`, or
    // the key is opened in `table` of the local tree file. A key that opens neither way is
    // logged and leaves the defaults (no control type: no row).
    void LoadTemplate(void*& key, const char* keyPath, const char* table);
    // The same on a given local tree file.
    void LoadTemplate(void*& key, const char* keyPath, const char* table, void*& treeFile);
    // Makes the row at `y` on `parent`; ids from `idCounter` (pre-incremented per window).
    // Returns the y of the next row.
    int CreateControl(CWnd* parent, int y, int& idCounter);
    void SetValue(const char* value);
    void GetValue();
    int IsValueValid();
    // Stores the value and shows `shown` in the control.
    void SetValueText(const char* value, const char* shown);
    // Takes the choices over (appended); a still empty "combobox" then lists them all.
    void SetComboItems(std::list<CDropData*>& items);
    void SetSaveName(const char* name) { m_strSaveName = name != nullptr ? name : ""; }
    // Moves a "groupbox" row so that its frame ends h/2 + 14 above `y`. A host that places its
    // group box so keeps that place: the row no longer moves itself (below).
    void PlaceAt(int y);
    // Moves a "groupbox" row that no host has placed below the rows made after it on the same
    // host (the visible windows after its frame), its frame 7 pixels under their lowest bottom,
    // its link in the frame's corner as PlaceAt puts it. Nothing follows: it stays. The row asks
    // for this itself once the host's message loop runs (CGroupBoxPlacer).
    void PlaceBelowFollowingRows();
    void ClearChoices();

    // Starts the plug-in fetch of a "combobox" with zqdll and zqdllfun (set the server address
    // and the notify window first). False when the field has no such combo or a fetch runs.
    bool StartRefreshChoices();
    bool IsFetching() const;
    // Gives up a running fetch (the host is closing); its result, when it comes, is dropped.
    void CancelFetch();
    // The request a fetch of this field sends: object "1", no parameters.
    ChoiceFetchRequest MakeFetchRequest() const;
    // The plug-in call itself (queues, or TalkWithQueue in single-server mode); the default
    // fetcher.
    static bool FetchPluginReply(const ChoiceFetchRequest& request, const std::atomic<bool>& cancel,
                                 std::string& reply);
    // The reply's entries (NUL-separated, ended by an empty entry or by the reply's end), last
    // first; each "value=text" with the "=" past the start becomes a choice, others are skipped.
    // Never reads past `length`.
    static void ParseChoiceList(const char* reply, std::size_t length,
                                std::list<std::unique_ptr<CDropData>>& out);
    // Reads a stored date and time ("%d-%d-%d %d:%d:%d", six numbers naming a valid time);
    // false leaves `out` alone.
    static bool ParseStoredTime(const std::string& text, SYSTEMTIME& out);
    // A reply the fill takes: shorter than the limit and without "error".
    static bool IsUsableReply(const std::string& reply);
    // Called on the user-interface thread when the worker's result is posted.
    void OnChoicesArrived();

    CDropData* GetChoice(int row) const;
    CWnd* GetControl() const { return m_pControl; }
    CDSStatic* GetLabel() const { return m_pLabel; }
    CWnd* GetSecondControl() const;
    CDSGrouopBox* GetGroupBox() const { return m_pGroupBox; }
    CDSStatic* GetGroupText() const { return m_pGroupText; }
    CDSSysLinkCtrl* GetLink() const { return m_pLink; }
    CDynEvtButton* GetFetchButton() const { return m_pDllButton; }
    CDSStatic* GetMandatoryMark() const { return m_pMandatoryMark; }
    bool HasPluginChoices() const { return !m_strDll.empty() && !m_strDllFun.empty(); }

    // Fields in the order of the template's description.
    std::string m_strServerAddress;
    std::list<CDropData*> m_listChoices;  // owned
    std::string m_strDll;
    std::string m_strDllFun;
    std::string m_strName;
    std::string m_strSaveName;
    std::string m_strLabel;
    std::string m_strLink;
    std::string m_strHelp;
    int m_bMust = 0;
    std::string m_strFollowName;
    int m_bSort = 0;
    int m_bCompactLabel = 0;
    std::string m_strValue;
    int m_bHasParent = 0;
    std::string m_strControlType;
    int m_bOnlyNumber = 0;
    int m_bReadOnly = 0;
    std::string m_strDefault;
    std::string m_strStyle;
    int m_bHide = 0;
    int m_nRows = 1;
    int m_bSaveInMain = 0;
    int m_nGroupHeight = 0;
    std::string m_strTableName;
    std::string m_strKeyPath;
    CWnd* m_pNotifyWnd = nullptr;

    // Seams: where a "monitorbox" finds its nodes, and how the plug-in is asked.
    CMonitorComboEx::Source m_monitorSource = CMonitorComboEx::DocumentSource();
    ChoiceFetcher m_fetcher = &CControlWnd::FetchPluginReply;

private:
    struct FetchState;
    static void RunFetch(std::shared_ptr<FetchState> state, ChoiceFetcher fetcher);
    void JoinWorker();
    void ApplyFont(CWnd* window, CWnd* parent);
    void InsertChoicesInto(bool select);
    static std::string FormatPicker(CDateTimeCtrl* picker, const char* pattern);
    // Moves the group box, its note and its link down by `d`, the link to the frame's corner.
    void MoveGroupBox(int d);

    CDynEvtButton* m_pDllButton = nullptr;
    CWnd* m_pControl = nullptr;
    CDSStatic* m_pLabel = nullptr;
    CDSGrouopBox* m_pGroupBox = nullptr;
    CDSStatic* m_pGroupText = nullptr;
    CDSSysLinkCtrl* m_pLink = nullptr;
    CDSStatic* m_pMandatoryMark = nullptr;
    CDateTimeCtrl* m_pSecondPicker = nullptr;
    CChoiceFetchWnd* m_pReceiver = nullptr;
    // Set once the group box has its place (by the host, or below the following rows).
    bool m_bGroupPlaced = false;
    // The row's windows, each deleted with its window by this field.
    std::list<std::unique_ptr<CWnd>> m_windows;
    std::shared_ptr<FetchState> m_fetch;
    std::thread m_worker;
};
