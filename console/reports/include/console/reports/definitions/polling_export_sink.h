// Where a polling export reports to: its log lines, its running count of filled cells and the
// messages it ends on. The page forwards them to its window (log lines sent, counts posted);
// tests record them. Called on the export's worker thread.
#pragma once

#include <string>

class PollingExportSink {
public:
    virtual ~PollingExportSink() = default;
    virtual void LogLine(const std::string& text) = 0;
    virtual void Progress(int count) = 0;
    // A message box of the text with that id (the export ends after it).
    virtual void Message(int textId) = 0;
    // Whether the operator asked the export to stop: checked between cells and between steps.
    virtual bool StopRequested() = 0;
};
