// Storing fault categories and fault report definitions in the tree of keys (table ZQ_INI):
//
//   faultcategory            CategoryMax (the next free id, 1 when missing)
//     CategoryO<id>          CategoryId, Label, Name, IncludeType, Scope ("id;" each)
//   faultreport              TopNMax (the next free id, 1 when missing)
//     FaultO<id>             FaultId, Label, Email, Hour, Min, Type, MakeReport, SendReport,
//                            FaultMinMinutes, Scope ("<id>;" each)
//
// Ids start at 1 and only grow: a delete never lowers the counter. The calls that take a key
// handle point it elsewhere and never close it (the caller leased it); the others open their own
// and close it on every path. All run on the user-interface thread; nothing here shows a message.
#pragma once

#include <string>
#include <vector>

namespace alerts {

class CFaultCategory;
class CFaultData;
class CFaultCategoryCollection;
class CFaultCollection;

// Reads a stored scope text: each entry ends at a ";" (text after the last one is dropped) and
// an empty entry (";;" or a leading ";") ends the list.
std::vector<std::string> SplitFaultScope(const std::string& text);
// The category ids of a definition's scope text: each entry read as a C reader takes it ("abc"
// gives 0).
std::vector<int> SplitFaultDefinitionScope(const std::string& text);

// The key of a category or definition below the table's root ("faultcategory\CategoryO3").
std::string FaultCategoryKeyPath(int id);
std::string FaultReportKeyPath(int id);

// Gives the category the next id, raises the counter, makes its key (and `faultcategory` when
// missing) and writes its properties. False on any failure; failures of the tree are logged.
bool AddFaultCategory(void*& key, CFaultCategory& category);
// Writes the properties of a stored category; false at the first failure.
bool SaveFaultCategory(void*& key, const CFaultCategory& category);
// Reads category `id` (missing properties take their defaults); false when its key cannot be
// reached or read. The id is set in any case.
bool LoadFaultCategory(int id, CFaultCategory& category, void*& key);
// Lists every stored category into the collection through `key` (a handle of ZQ_INI), skipping
// sub-keys whose name lacks "CategoryO" or whose CategoryId is missing, and sets the loaded flag.
// False (flag untouched) when `faultcategory` cannot be reached or listed.
bool LoadFaultCategories(CFaultCategoryCollection& collection, void*& key);
// The same through a leased handle of the console's server.
bool LoadFaultCategories(CFaultCategoryCollection& collection);
// Deletes the category's key on `server`; the collection is the caller's.
bool DeleteFaultCategory(const CFaultCategory& category, const std::string& server);

bool AddFaultReportDef(void*& key, CFaultData& definition);
bool SaveFaultReportDef(const CFaultData& definition, void*& key);
bool LoadFaultReportDef(void*& key, int id, CFaultData& definition);
// Lists the definitions stored on `server`. A server whose `faultreport` key cannot be opened
// gives an empty collection marked loaded; a failed listing fails.
bool LoadFaultReportDefs(CFaultCollection& collection, const std::string& server);
bool DeleteFaultReportDef(const CFaultData& definition, const std::string& server);

}  // namespace alerts
