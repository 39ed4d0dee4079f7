// CNetConfigEditView: the text editor of the configuration manager panel, and the text as it was
// when editing began. The object is never a window itself; it holds the editor, a rich edit
// control (id 61356) that is the panel's child, read-only until the panel switches it
// (EM_SETREADONLY). User-interface thread only; the editor goes with the panel's window.
#pragma once

#include <string>

#include "platform/rich_edit_ctrl.h"
#include "platform/wnd.h"

class CNetConfigEditView : public CWnd {
public:
    static constexpr UINT kEditorId = 61356;
    static constexpr char kFontFace[] = "宋体";
    static constexpr int kFontHeight = 15;

    CNetConfigEditView() = default;
    ~CNetConfigEditView() override;

    // Makes the editor (child, visible, both scroll bars, multi-line, growing downwards) with the
    // font "宋体" of height 15, read-only. False when the control cannot be made.
    bool CreateEditor(CWnd* parent, const RECT& rect);
    // Shows `text` in the editor; from then on typing is not limited to the control's default
    // 32,767 characters.
    void SetEditorText(const std::string& text);
    std::string GetEditorText() const;
    void SetStartText(const std::string& text) { m_strStartText = text; }
    const std::string& GetStartText() const { return m_strStartText; }
    // Reads the editor's text into the current text: true when it equals the start text (bytes).
    bool IsTextUnchanged();

    CRichEditCtrl m_editor;

private:
    HFONT m_font = nullptr;
    std::string m_strStartText;
    std::string m_strCurrentText;
};
