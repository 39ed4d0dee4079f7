// The shape data file of a Visio export ("<page>.files/data.xml", read with TinyXML): the
// shapes of the file's first page that carry properties, in file order.
//
// The shapes are the first "Shape" below root / "Pages" / "Page" / "Shapes" and every sibling
// after it; a shape's "ID" attribute is its id (decimal), and its first "Prop" child and every
// sibling after that are its properties: the attribute "Name" (exact case), the text of the
// child "Value" converted from UTF-8 to the process code page (no "Value": empty). A later
// property of the same name replaces an earlier one. A shape without "Prop" gives no node.
//
// Bad input never fails loudly: a missing, oversized (GetVisioPageLimit), too deeply nested
// (kVisioXmlDepthLimit) or malformed file leaves the list empty. Any thread.
#pragma once

#include <string>
#include <unordered_map>

#include "console/maps/shape_node.h"

// The deepest element nesting a shape data file may have; deeper files give no shapes.
constexpr int kVisioXmlDepthLimit = 64;

// Empties `list` and fills it from the file at `path`; the number of nodes.
int ParseVisioDataXml(const std::string& path, ShapeNodeList& list);
// The same over the file's bytes.
int ParseVisioDataXmlText(const std::string& text, ShapeNodeList& list);
// The first node whose id equals the decimal value of `id` (leading digits, as atoi reads
// them); null when none.
CShapeNode* FindShapeNode(const ShapeNodeList& list, const std::string& id);
CShapeNode* FindShapeNode(const ShapeNodeList& list, int id);

// The first node of each id, for the passes that look up every marker of a page: what
// FindShapeNode finds, without walking the list each time. Valid while the list is unchanged.
using ShapeNodeIndex = std::unordered_map<int, CShapeNode*>;
ShapeNodeIndex IndexShapeNodes(const ShapeNodeList& list);
CShapeNode* FindShapeNode(const ShapeNodeIndex& index, int id);
