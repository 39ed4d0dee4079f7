// The device tree of the two pages of the add-device dialog (common devices, device types):
// made alike (control 600, leaf grid, items 160 x 22 in 3 columns, indent 20, 10 pixels inside
// the page) and re-laid alike on WM_SIZE (as many columns of 160 as the page's width less 20
// holds, at least one; the tree keeps its distance to the four edges).
#pragma once

#include "console/configuration/device_tree.h"
#include "platform/geometry.h"

constexpr UINT kDeviceTreePageTree = 600;

bool CreateDeviceTreeOfPage(CDeviceTree& tree, CWnd& page);
// `reference` is the page's client rectangle of the previous layout; it becomes the new one.
void ReLayDeviceTreeOfPage(CDeviceTree& tree, CWnd& page, CRect& reference, int width, int height);
// The selected item's tip text is not empty: only device types with a description have one,
// and only they open the menu or take a double click.
bool SelectedItemHasTip(const CDeviceTree& tree);
