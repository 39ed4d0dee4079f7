/*
 * Creates the template help dialog hidden, then shows or hides it beside the editor window.
 */
#include "console/notification/template_help_window.h"

#include "console/controls/hq_help_dlg.h"

namespace notification_templates {

namespace {
constexpr int kTemplateHelpWidth = 400;
constexpr int kTemplateHelpHeight = 382;
}  // namespace

std::unique_ptr<HqHelpDlg> MakeTemplateHelp(CWnd& editor) {
    auto help = std::make_unique<HqHelpDlg>(&editor);
    if (!help->Create(HqHelpDlg::kTemplate, &editor)) return nullptr;
    help->ShowWindow(SW_HIDE);
    return help;
}

void ToggleTemplateHelp(CWnd& editor, HqHelpDlg* help) {
    // MakeTemplateHelp gives null when creation fails, and a dialog object can outlive its window.
    if (help == nullptr || help->m_hWnd == nullptr) return;
    CRect at;
    editor.GetWindowRect(&at);
    // The place is worked out on each toggle, so the help follows an editor that has moved.
    help->SetWindowPos(nullptr, at.right, at.top, kTemplateHelpWidth, kTemplateHelpHeight,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    help->ShowWindow(help->IsWindowVisible() ? SW_HIDE : SW_SHOW);
}

}  // namespace notification_templates
