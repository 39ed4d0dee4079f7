// The variables' help window of the two template editors: made hidden over the editor, and
// shown at the editor's right edge (its top at the editor's top, 400 x 382 pixels, the Z order
// kept) or hidden again by the help button.
#pragma once

#include <memory>

class CWnd;
class HqHelpDlg;

namespace notification_templates {

std::unique_ptr<HqHelpDlg> MakeTemplateHelp(CWnd& editor);
void ToggleTemplateHelp(CWnd& editor, HqHelpDlg* help);

}  // namespace notification_templates
