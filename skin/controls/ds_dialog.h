// CDSDialog: the base of every skinned dialog. A captioned dialog gets a skinned 27-pixel title
// bar in its non-client area; the skin's layout model of the template places the dialog and its
// controls; standard child controls are replaced in place by their skinned kinds (the auto-skin
// table); the client background is painted from the skin once per size into a cached bitmap that
// erasing and the children's background requests copy from.
//
// Ownership: the dialog owns its title bar and background cache; the skinned children it made
// delete themselves with their windows.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "skin/controls/ds_title_bar.h"
#include "skin/render/ds_back_buffer.h"

class CDSDialog : public CDialog {
    DECLARE_DYNAMIC(CDSDialog)
public:
    static constexpr int kTitleHeight = 27;
    static constexpr DWORD kBackImage = 0x1;
    static constexpr DWORD kBackBottomBand = 0x10;

    explicit CDSDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDSDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void PaintBackground(HDC dc);

    int SetTitleText(const char* text);
    void RebuildBackground();
    CDSTitleBar* GetTitleBar() const { return m_pTitleBar; }
    bool HasCaption() const { return m_bHasCaption != 0; }

    // The auto-skinning rule for one child window: a skinned object takes the window over in place
    // when its class and style are in the table. Always 1.
    static int AutoSkinChild(HWND child, CDSDialog* dialog);
    // Whether a help file name from the help tree may be opened: a relative path below the program
    // folder, no drive, no "..".
    static bool IsSafeHelpName(const std::string& name);

    std::string m_strHelpKey = "zqhelpfile";
    std::string m_strHelpFile;
    int m_bResizable = 0;
    DWORD m_dwBackFlags = 0;
    std::string m_strBackImage = "DIALOG_BACK";

protected:
    BOOL OnNcCreate(LPCREATESTRUCT cs);
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnNcLButtonDblClk(UINT hitTest, CPoint point);
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    LRESULT OnPaintBackground(WPARAM wParam, LPARAM lParam);
    void OnHelp();
    DECLARE_MESSAGE_MAP()

    LRESULT OnNcHitTestMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void DeleteBackCache();
    void NotifyChildrenBackground();
    void PlaceChildFromModel(HWND child);

    HDC m_pBackDC = nullptr;
    int m_bInitDone = 0;
    CDSTitleBar* m_pTitleBar = nullptr;
    int m_nTemplateId = 0;
    int m_bHasCaption = 0;
    CDSBackBuffer m_backBuffer;
    HGDIOBJ m_pOldBackObject = nullptr;
    HBITMAP m_pBackBitmap = nullptr;
};
