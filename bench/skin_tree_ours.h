// The skinned tree's side of the tree comparison: a tree of groups x children built expanded by
// AddItem in a window of width x height on the headless desktop, painted whole at the top, the
// middle and the end, a branch of branchChildren collapsed and expanded again, and the hit test
// a mouse move runs. Times in milliseconds; the skin must be started and a headless display
// must exist. Shared by skin_tree_bench and the lists' comparison with Qt.
#pragma once

namespace skin_tree_ours {

struct TreeTimes {
    double build = 0;  // every item added expanded, then the first frame
    double frameTop = 0;
    double frameMiddle = 0;
    double frameEnd = 0;
    double collapse = 0;  // the large branch collapsed, then repainted
    double expand = 0;    // and expanded again, then repainted
    double hitTest = 0;   // one item look-up under the mouse (mean of many)
};

TreeTimes MeasureTree(int groups, int children, int branchChildren, int width, int height);

}  // namespace skin_tree_ours
