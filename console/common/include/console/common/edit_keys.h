// The names under which an edit dialog claims the object it edits in the document's edit
// registry (object id -> the dialog open on it). Before a dialog opens, its opener asks whether
// the id is claimed (then another dialog is open on it), reserves it, and releases it when the
// dialog has closed, on every path.
#pragma once

#include <string>

class CHqDataDocoment;

// Enters `id` with no dialog yet and returns it.
std::string ReserveEditKey(CHqDataDocoment& document, const std::string& id);
// Takes `id` out of the registry.
void ReleaseEditKey(CHqDataDocoment& document, const std::string& id);
// Whether an edit dialog holds or has reserved `id`, an id of a node the document holds.
bool IsEditKeyReserved(const CHqDataDocoment& document, const std::string& id);
