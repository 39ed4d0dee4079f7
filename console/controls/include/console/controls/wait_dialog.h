// CWaitDialog: the modal box a page or dialog shows while a worker thread does slow server work
// (template 4049): an icon, a message and a cancel button. The owner creates it on the heap, sets
// the message (text 284, say), starts its worker and runs it modally; the worker ends it by
// posting WM_COMMAND 1 to its window (IDOK), also before the modal loop runs: the post waits in
// the queue. The cancel button ends it with IDCANCEL. The client is painted through the back
// buffer in the dialog colour. User-interface thread only; the worker only posts.
#pragma once

#include <string>

#include "skin/controls/ds_button.h"
#include "skin/controls/ds_dialog.h"
#include "skin/render/ds_back_buffer.h"

class CDSBufferDC;

class CWaitDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4049;
    static constexpr int kIconButton = 4000;
    static constexpr int kMessageStatic = 4019;
    static constexpr int kCancelButton = 4061;
    static constexpr int kTextWorking = 284;
    static constexpr const char* kIconImage = "ICON_LOG";

    explicit CWaitDialog(CWnd* parent = nullptr);
    ~CWaitDialog() override;

    BOOL OnInitDialog() override;
    // Command 1 (the worker's post): ends the box with IDOK.
    void OnOK() override;

    // Shown in the static 4019 when not empty; set before the modal run.
    std::string m_strMessage;
    CDSButton m_btnIcon;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint();
    void OnCancelButton();
    DECLARE_MESSAGE_MAP()

private:
    void Draw(CDSBufferDC& buffer, int width, int height);

    CDSBackBuffer m_buffer;
};
