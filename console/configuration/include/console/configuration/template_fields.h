// The fields of one property page defined in the local tree file's EntityTemplate: a page key
// (<type path>\<property path>\<page>) whose sub-keys are field definitions, each read into a
// CControlWnd and saved under its key name; and their layout on the page, one under another
// from y 20 with child ids counted up from a base, each field showing its definition's default.
// Shared by the property pages of the group dialog and of the device settings.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CControlWnd;
class CWnd;

using TemplateFieldList = std::vector<std::unique_ptr<CControlWnd>>;

// Replaces `fields` with the field definitions below EntityTemplate\`pagePath` of the local
// tree file, in key order; none when the key is missing.
void LoadTemplateFields(void*& treeFile, const std::string& pagePath, TemplateFieldList& fields);
// Makes the fields' rows on `page` with ids from `idBase` on; the bottom of the last row (20
// for a page without fields).
int LayoutTemplateFields(CWnd* page, TemplateFieldList& fields, int idBase);
