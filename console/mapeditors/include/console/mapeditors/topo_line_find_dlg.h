// CTopoLineFindDlg (template 25835, modeless): the link list of the topology editor. The editor
// makes it once, owns it and destroys it with itself; each use sets the editor, fills the list
// and shows the window again. Closing only hides it.
//
// The list (control 4037, made over the template's placeholder) shows one row per IP line of the
// editor (BuildTopoLineRows): destination device and interface, source device and interface,
// each column sorted by a click on its header on the cell's text. Each row's data is the line it
// shows (the editor's, valid while the editor holds its lines: Fill again after a change).
// Buttons: 21055 exports the list to a workbook, 21056 to a text file the operator chooses
// (text 33265 once written). User-interface thread only.
#pragma once

#include "console/mapeditors/topo_line_rows.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

class CIpLine;
class CTopoFormView;

class CTopoLineFindDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 25835;
    static constexpr int kListId = 4037;
    static constexpr UINT kExportExcelCommand = 21055;
    static constexpr UINT kExportTextCommand = 21056;
    // Column headers: each text without its last character.
    static constexpr unsigned kDestinationText = 34670;
    static constexpr unsigned kDestinationPortText = 34798;
    static constexpr unsigned kSourceText = 32889;
    static constexpr unsigned kSourcePortText = 238;
    static constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER;

    explicit CTopoLineFindDlg(CWnd* parent = nullptr);
    ~CTopoLineFindDlg() override;

    // Makes the hidden modeless window over `parent`.
    BOOL CreateOver(CWnd* parent);
    void SetEditor(CTopoFormView* editor) { m_pEditor = editor; }
    CTopoFormView* Editor() const { return m_pEditor; }

    // Nothing before an editor is set. Empties the list; then, when a ZQSE key handle of the
    // editor's server can be had, one row per IP line of the editor.
    void Fill();
    void OnExportExcel();
    void OnExportText();

    CDSListCtrl& List() { return m_list; }
    // The line of a row (null for a row out of range).
    CIpLine* LineOfRow(int row);
    // The names the rows show: the document's unless a test sets others.
    TopoLineEndLookup m_lookup;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    CTopoFormView* m_pEditor = nullptr;
    CDSListCtrl m_list;
};
