// The tree nodes the application state points at for the panels besides the current node (the
// pages' `CurrentNode`), kept in the data document: the selected object (the node the
// information panel and the tool bar describe) and the current monitor (the node the monitor
// panels show). Null when none. User-interface thread only.
#pragma once

struct TreeData;
class CHqDataDocoment;

TreeData* GetSelectedObject(CHqDataDocoment& document);
void SetSelectedObject(CHqDataDocoment& document, TreeData* node);
TreeData* GetCurrentMonitor(CHqDataDocoment& document);
void SetCurrentMonitor(CHqDataDocoment& document, TreeData* node);
