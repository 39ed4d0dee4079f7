// TopNAlertRSetRequest: one TopN alert report definition entered or changed (CTopNAlertRSetDlg,
// owned by the reports area; the report pages open it). The opener copies the definition in,
// and after IDOK takes the values back and stores the definition itself.
#pragma once

#include <string>
#include <vector>

struct TopNAlertRSetRequest {
    // In: 1 when an existing definition is edited (the OK button's caption).
    int edit = 0;
    // In and out: the title, how many entries are shown, the order (0 or 1: the checked sort
    // button) and the calculation kind (0 to 2; -1 after IDOK when none was chosen).
    std::string title;
    int count = 20;
    int sort = 0;
    int calc = 0;
    // In: the ids of the objects shown checked; out after IDOK: the checked objects' ids.
    std::vector<std::string> objectIds;
};
