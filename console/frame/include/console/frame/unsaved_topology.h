// CUnsavedTopology: what the main frame's close asks of the topology editor page (window code
// 109): whether it holds changes not yet saved, the name of the topology it shows, and to save
// that topology. The editor page implements it beside its window class; the frame finds it
// through the window registered under code 109 on the view bus.
#pragma once

#include <string>

class CUnsavedTopology {
public:
    virtual ~CUnsavedTopology() = default;
    // Whether the topology shown has changes that are not saved.
    virtual bool HasUnsavedChanges() const = 0;
    // Whether the editor shows a topology; its name into `name` when it does.
    virtual bool GetCurrentTopology(std::string& name) const = 0;
    // Saves the topology shown to the server; false when it could not be saved.
    virtual bool SaveTopology() = 0;
};
