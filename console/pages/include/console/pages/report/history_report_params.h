// CHistoryReportParams: the parameter handling the two history data pages share (the original
// page 128 and the statistical page 127): the report shown, the selected parameter, adding
// parameters in palette colours, editing and deleting them, and storing the report's label.
//
// Model. The report belongs to the reports tree's collection and is lent to the page; its
// parameters belong to it, and only a deletion here frees one. While the report is stored
// (number != -1) every change is stored first and made in memory only when the store took it:
// a refused add keeps nothing, a refused edit or rename leaves the old values, a refused delete
// leaves the parameter and its row. The selection is a parameter, never a row number, and is
// dropped by a new report and by every deletion, so it never points at another parameter.
//
// The store is a seam (HistoryParamStore): the pages pass the data server's, tests a scripted
// one. User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/pages/report/history_cells.h"

class COneParam;
class CRealReport;
struct StatisParamRequest;

// Where parameters and reports are stored: each call answers whether the server took it.
struct HistoryParamStore {
    std::function<bool(COneParam& param, int reportNumber)> addParam;
    std::function<bool(COneParam& param, int reportNumber)> saveParam;
    std::function<bool(COneParam& param, int reportNumber)> deleteParam;
    std::function<bool(CRealReport& report)> addReport;
    std::function<bool(CRealReport& report)> saveReport;
};

// The store of the data server at `server` (COneParam's and CRealReport's own calls).
HistoryParamStore ServerHistoryStore(const std::string& server);

class CHistoryReportParams {
public:
    // Texts shown when the store refuses.
    static constexpr int kParamNotStoredText = 34366;
    static constexpr int kParamNotDeletedText = 32968;
    static constexpr int kReportNotAddedText = 32944;
    static constexpr int kReportNotSavedText = 34477;
    static constexpr int kPaletteSize = 18;

    // How the report's label and remark are stored.
    enum class SaveKind {
        AddOrRewrite,  // an unstored report is added, a stored one rewritten (page 128)
        RewriteOnly,   // only a stored report is rewritten; an unstored one keeps the texts
                       // in memory (page 127)
    };
    // What a save did.
    enum class SaveResult { Added, Rewritten, InMemory, Refused };

    // `mainKey` is given to every new parameter ("analyreport" or "avgreport").
    CHistoryReportParams(std::string mainKey, HistoryParamStore store);

    // The palette colour (0x00BBGGRR) of the n-th added parameter, n counted from 0, cycling.
    static int PaletteColor(int n);

    // Makes `report` current (null: none) and drops the selection.
    void SetReport(CRealReport* report);
    CRealReport* Report() const { return m_report; }

    void Select(COneParam* param) { m_selected = param; }
    COneParam* Selected() const { return m_selected; }

    // A parameter from the bound parameter dialog: the dialog's monitor, field and scale, the
    // palette colour of the count of parameters added so far (which then grows). Stored first
    // when the report is; null with `*errorText` 34366 when refused, and nothing kept.
    COneParam* AddFromDialog(const StatisParamRequest& chosen, int* errorText);
    // One parameter per monitor, in order, with `field` and scale 1.0; the count grows before
    // each colour is picked. A refusal (34366) drops that monitor and the ones after it. The
    // parameters added.
    std::vector<COneParam*> AddMonitors(const std::vector<std::string>& monitorIds,
                                        const std::string& field, int* errorText);
    // Gives the selected parameter the dialog's colour, monitor, field and scale (and its
    // monitor name when `takeName`), rewritten when the report is stored. False without a
    // selection, or when refused (34366: the old values stay).
    bool EditSelected(const StatisParamRequest& edited, bool takeName, int* errorText);
    // Deletes `params` in the order given (the pages give the selected rows from the last to
    // the first): for a stored report the parameter's key first; the first refusal (32968)
    // stops, keeping that parameter and the ones after it. Drops the selection. The parameters
    // deleted, whose objects are freed: the caller only compares the pointers with its rows.
    std::vector<const COneParam*> Delete(const std::vector<COneParam*>& params, int* errorText);
    // Sets label and remark and stores them as `kind` says; a refusal (32944 or 34477) puts the
    // old texts back.
    SaveResult SaveReport(const std::string& label, const std::string& remark, SaveKind kind,
                          int* errorText);

    // The statistics of the parameters shown, for the summary; nothing for no rows.
    static std::optional<ParameterStatistics> Summary(const std::vector<const COneParam*>& rows);

private:
    COneParam* Append(std::unique_ptr<COneParam> param, int* errorText);

    std::string m_mainKey;
    HistoryParamStore m_store;
    CRealReport* m_report = nullptr;
    COneParam* m_selected = nullptr;
    int m_added = 0;  // parameters added on this page, never reset: picks the colour
};
