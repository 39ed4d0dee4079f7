// CGisDotSetDlg: the topology map a new GIS point stands for (template 4112). Combo 4003 lists
// every map of the tree, depth first, parents before their children: a top-level map by its
// label, a map below by its parent's entry, "\" and its label (below a top-level map the parent's
// id stands for the parent's entry). The check button (4211) works out the chosen map's state on
// a worker thread; status 4019 shows its progress and result. OK without a map shows text 34120
// and stays open.
//
// The worker never touches the dialog: it posts its result (message 2029, the state in wParam,
// the check's number in lParam) to the dialog's window, and a result for a gone window or an
// earlier check is dropped. The dialog asks the worker to stop and joins it when it closes.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CTopoly;
class CTopoTree;

class CGisDotSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4112;
    static constexpr int kMapCombo = 4003;
    static constexpr int kStatusText = 4019;
    static constexpr int kCheckButton = 4211;
    static constexpr UINT kRefreshMessage = 2029;
    static constexpr int kTextChecking = 34121;
    static constexpr int kTextStateOf = 34622;
    static constexpr int kTextNoMap = 34120;
    static constexpr int kTextStateNone = 32961;
    static constexpr int kTextStateGreen = 33584;
    static constexpr int kTextStateYellow = 33094;
    static constexpr int kTextStateRed = 34264;
    static constexpr int kTextStateGray = 33336;

    struct MapEntry {
        std::string text;
        CTopoly* map = nullptr;
    };
    // The combo's entries for the maps below `root`.
    static std::vector<MapEntry> MapEntries(CTopoTree* root);
    // The text of a worked-out state: 0 32961, 1 33584, 2 33094, 3 34264, 5 33336; 0 for the
    // others (the status then stays as it is).
    static int StateTextId(int state);
    // That text itself; empty for the others.
    static std::string StateText(int state);
    // Works out the map's state on the worker thread (loads the map when needed); the stop
    // token is asked for at the worker's leisure.
    using StateWork = std::function<int(CTopoly& map, std::stop_token stop)>;
    // The console's: the map loaded through the document's local copy, its state by the
    // topology editor when the editor page exists, else the state the map holds.
    static int DocumentMapState(CTopoly& map, std::stop_token stop);

    explicit CGisDotSetDlg(CWnd* parent = nullptr);
    ~CGisDotSetDlg() override;

    CTopoTree* m_pTree = nullptr;  // in
    StateWork m_workOutState = &CGisDotSetDlg::DocumentMapState;
    CDSComboBox m_cbMaps;
    CString m_strStatus;
    CTopoly* m_pChosen = nullptr;  // out
    int m_nState = 0;              // out

    BOOL OnInitDialog() override;
    // True while a worker runs or has not been joined.
    bool CheckRunning() const { return m_worker.joinable(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnMapSelChange();
    void OnCheckState();
    LRESULT OnRefreshData(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void StopWorker();
    std::jthread m_worker;
    int m_nCheck = 0;  // number of the check whose result counts
};
