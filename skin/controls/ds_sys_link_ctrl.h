// CDSSysLinkCtrl: a clickable link label. Without a link it tells its parent it was clicked
// (BN_CLICKED); with one (SetLinkText) it opens the target: a document below the program folder,
// or else an http(s) address, always through the shell's document opener. Nothing else is ever
// opened or run; when nothing opens, text 61249 is shown through the host's message box.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wnd.h"
#include "skin/render/ds_back_buffer.h"

class CDSSysLinkCtrl : public CWnd {
    DECLARE_DYNAMIC(CDSSysLinkCtrl)
public:
    CDSSysLinkCtrl() = default;
    ~CDSSysLinkCtrl() override;

    BOOL Create(const char* text, const RECT& rect, UINT id, CWnd* parent);
    // Markup of the form <a href='target'>text</a>: the target between the first two single
    // quotes, the text after the first '>' up to the next '<'.
    void SetLinkText(const char* markup);
    void Paint(HDC dc);

    const std::string& GetText() const { return m_strText; }
    const std::string& GetTarget() const { return m_strTarget; }
    int GetLinkState() const { return m_nLinkState; }

    // A relative document below the program folder that may be opened (no drive, no absolute
    // path, no "..", a document's extension).
    static bool IsOpenableDocument(const std::string& target);
    // An http or https address.
    static bool IsWebAddress(const std::string& target);

    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    int m_bHasLink = 0;
    std::uint32_t m_clrBack = 0xFFBDE2FD;

protected:
    void PostNcDestroy() override;
    void OpenTarget();
    void RepaintNow();

    void OnPaint();
    BOOL OnEraseBkgnd(class CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

    int m_nOwner = 0;
    CDSBackBuffer m_buffer;
    std::string m_strText;
    int m_nLinkState = 2;
    int m_bTracking = 0;
    std::string m_strTarget;
};
