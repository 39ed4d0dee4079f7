// HqTemplatePage: what the e-mail template page (HqTemplateEmail, code 29) and the SMS template
// page (HqTemplateMsg, code 28) share. The list (900, at (1, 30) under the title strip) shows the
// templates of the page's kind as the web service lists them (alarmTmp.json); the first view
// refresh (2029) fills it, and the server's change message (2071) refills it once filled. Add
// (258) and edit (257, or a double click) open the kind's editor; an edit that changes no text
// sends nothing. Delete (271) asks first (33863, caption 189, Yes/No) and sends one request per
// selected row. Refresh (309). After every change the list is read again from the server, so it
// shows what the server holds; the requests' results are not said.
//
// Ownership: each row's data points at an id the page owns (m_ids), freed with the rows on every
// refill. User-interface thread only; the requests block it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class HqTemplatePage : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqTemplatePage)
public:
    static constexpr UINT kListId = 900;
    static constexpr UINT kRefreshMessage = 2029;
    static constexpr UINT kSettingsChangedMessage = 2071;
    static constexpr UINT kBarCommandMessage = 2045;
    enum Command : UINT {
        kCmdEdit = 257,
        kCmdAdd = 258,
        kCmdDelete = 271,
        kCmdRefresh = 309,
    };
    static constexpr int kTextDeleteQuestion = 33863;
    static constexpr int kTextDeleteCaption = 189;
    static constexpr int kYesNo = 4;
    static constexpr int kAnswerYes = 6;

    // One template as its editor and the list show it (the SMS kind has no title).
    struct Template {
        std::string name;
        std::string title;
        std::string content;
        bool operator==(const Template&) const = default;
    };

    ~HqTemplatePage() override;

    // ---- Seams (the console's by default) ----------------------------------------------------
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    // Runs the kind's editor with `caption` over `tpl`; true on IDOK, `tpl` then holds its texts.
    std::function<bool(const std::string& caption, Template& tpl)> m_runEditor;
    std::function<void(POINT at)> m_popupMenu;

    int Kind() const { return m_nKind; }
    CDSListCtrl& List() { return m_list; }
    bool IsLoaded() const { return m_bLoaded; }
    // The id a row holds (-1 for none).
    int RowId(int row);
    const Template& Current() const { return m_current; }

    void Fill();
    void Refresh();
    void AddTemplate();
    void EditTemplate();
    void DeleteTemplates();
    void UpdateCommandBar();
    void UpdateToolbarForTab() override;
    void RecalcTitleLayout() override;

protected:
    HqTemplatePage(int kind, const char* barKey);

    virtual int AddCaption() const = 0;
    virtual int EditCaption() const = 0;
    virtual std::string CaptionText(int id) const = 0;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    LRESULT OnSettingsChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnBarCommand(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void RunCommand(UINT command);
    void ClearRows();
    int FirstSelected();
    bool Send(const Template& tpl, int id);

    int m_nKind;
    const char* m_pBarKey;
    CDSListCtrl m_list;
    std::vector<std::unique_ptr<int>> m_ids;
    Template m_current;
    bool m_bLoaded = false;
};
