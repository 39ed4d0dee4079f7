#include "console/frame/topology_close_question.h"

#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/frame/unsaved_topology.h"
#include "platform/wnd.h"

namespace {

constexpr unsigned kTextSaveQuestion = 33089;
constexpr int kYesNoBox = 4;
constexpr unsigned kAnswerYes = 6;
constexpr unsigned kAnswerNo = 7;

}  // namespace

std::string TopologySaveQuestion(const std::string& name) {
    const std::string pattern = LoadText(kTextSaveQuestion);
    std::string out;
    bool filled = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (pattern[i + 1] == 's') {
                if (!filled) out += name;
                filled = true;
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

CUnsavedTopology* FindUnsavedTopology() {
    const HWND window = GetViewWindow(kViewCodeTopology);
    if (window == nullptr || !::IsWindow(window)) return nullptr;
    return dynamic_cast<CUnsavedTopology*>(CWnd::FromHandlePermanent(window));
}

bool AskToSaveTopologyOnClose() {
    CUnsavedTopology* editor = FindUnsavedTopology();
    std::string name;
    if (editor == nullptr || !editor->HasUnsavedChanges() || !editor->GetCurrentTopology(name))
        return true;
    const unsigned answer = ShowNoticeBox(TopologySaveQuestion(name), "", kYesNoBox);
    if (answer == kAnswerNo) return true;
    if (answer != kAnswerYes) return false;
    // The box was modal: the page may have gone meanwhile, and its changes with it.
    editor = FindUnsavedTopology();
    return editor == nullptr || editor->SaveTopology();
}
