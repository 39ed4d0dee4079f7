// Where the object pages of the rights family find their objects: the console's own lists, read
// when a page is made. Each answers an empty list when the console has no such list.
#pragma once

#include <vector>

#include "console/administration/object_right_dlg.h"

// The alerts of the document's alert collection, by numeric id ("%d"), text the alert's name.
std::vector<RightObject> AlertRightObjects();
// The Visio views of the console's collection (made and loaded when there is none), key and text
// the view's name.
std::vector<RightObject> VisioRightObjects();
// The topology maps of the document's tree of maps, nested as the tree holds them: key the map's
// key, text its label.
std::vector<RightObject> TopoRightObjects();
// The business (logic) maps of the console's tree of logic maps (logic_map_tree.h, as far as it
// was read), nested likewise.
std::vector<RightObject> LogicRightObjects();
