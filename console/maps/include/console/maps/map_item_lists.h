// The item lists both map kinds keep under their own key: lines ("<map>.prop.line"), static
// devices ("<map>.prop.static") and picture sets ("<map>.prop.devimg"). Loaders append what a
// container lists (a record whose read failed is added all the same); writers walk a list once
// by edit mark: deleted records lose their key (when they have one) and are freed, records
// without a key are made, changed ones rewritten, the others left alone.
#pragma once

#include <string>

#include "console/maps/dev_img.h"
#include "console/maps/logic_line.h"
#include "console/maps/static_dev.h"

class CMapKeys;

// Each 1 when the container was listed (its records appended), 0 when it cannot be reached.
int LoadLineList(CMapKeys& keys, const std::string& mapId, LogicLineList& lines);
int LoadStaticDevList(CMapKeys& keys, const std::string& mapId, StaticDevList& devices);
// A later set with the same object id takes the place of the earlier one.
int LoadDevImgMap(CMapKeys& keys, const std::string& mapId, DevImgMap& sets);

// Each makes its container when missing (0 when it cannot) and answers 1 after the walk.
int SaveLineList(CMapKeys& keys, const std::string& mapId, LogicLineList& lines);
int SaveStaticDevList(CMapKeys& keys, const std::string& mapId, StaticDevList& devices);
int SaveDevImgMap(CMapKeys& keys, const std::string& mapId, DevImgMap& sets);

// Deletes the key of a dropped record (answers ignored).
void DeleteMapItemKey(CMapKeys& keys, const std::string& key);
