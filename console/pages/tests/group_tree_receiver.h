// The monitor tree and the device page as the group page's lists speak to them: every private
// message kept, sent ones answered from a table, the lists (2178, 2184) and the tab int (2038)
// handed over freed as their receivers do.
#pragma once

#include <list>
#include <map>
#include <vector>

#include "console/core/tree_data.h"
#include "platform/wnd.h"

namespace group_pages_test {

struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::vector<TreeData*> list;  // 2178, 2184: the nodes handed over
    int value = -1;               // 2038: the tab position
};

class GroupTreeReceiver : public CWnd {
public:
    std::vector<Heard> heard;
    std::map<UINT, LRESULT> answers;

    int CountOf(UINT message) const {
        int n = 0;
        for (const Heard& h : heard) n += h.message == message ? 1 : 0;
        return n;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);
        Heard h{message, wParam, lParam, {}, -1};
        if (message == 2178 || message == 2184) {
            auto* list = reinterpret_cast<std::list<TreeData*>*>(lParam);
            h.list.assign(list->begin(), list->end());
            delete list;
        }
        if (message == 2038) {
            auto* tab = reinterpret_cast<int*>(lParam);
            h.value = *tab;
            delete tab;
        }
        heard.push_back(h);
        const auto answer = answers.find(message);
        return answer != answers.end() ? answer->second : 0;
    }
};

}  // namespace group_pages_test
