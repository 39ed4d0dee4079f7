// What one run of a device type's property checks needs, read on the user-interface thread
// before the check thread starts, so that the thread touches neither the local tree file nor the
// dialog: the checks in the tree's order (EntityTemplate\<type>\Property\Check\<check>: zqlabel,
// zqhelp, zqpluginname or zqdll and zqdllfunc, and the Args sub-key's properties), the device's
// parameter block, the texts of the lines the run adds, and the call that reaches the task
// server.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "foundation/values/variable_data.h"

class CPluginLabelCache;

struct PropertyCheckDef {
    std::string label;
    std::string help;
    std::string dll;
    std::string function;
    std::vector<std::pair<std::string, std::string>> args;     // "%s=%s" entries of Args
    std::vector<std::pair<std::string, std::string>> outputs;  // the plug-in's name -> label
};

struct PropertyCheckJob {
    std::vector<PropertyCheckDef> checks;
    // The error line that ended the reading early ("<32881>,errorid=<code>"); empty when none.
    std::string readError;
    // The device's parameter block ("name=value" texts with their NULs, a final NUL).
    std::string deviceParameters;
    std::string programFolder;
    std::string passedText;    // 184
    std::string failedText;    // 61248
    std::string noAnswerText;  // a call that gave no answer
    // Calls `function` of `dll` with the parameter block; true with the reply.
    std::function<bool(const std::string& dll, const std::string& function,
                       const std::string& parameters, vorn::VariableData& reply)>
        call;
};

// Reads the checks of the device type `typePath` from the local tree file into `job`. A type
// without a Property\Check key has no checks and no error line; another failure to open or list
// it, or to reach a check's key, sets `job.readError` (the checks read before it stay) from
// `errorText` (32881) and the code.
void ReadPropertyChecks(void*& treeFile, CPluginLabelCache& cache, const std::string& typePath,
                        const std::string& errorText, PropertyCheckJob& job);

// The request block of one check: the device's parameters (without their final NUL), then one
// "name=value" text per argument, then the final NUL.
std::string BuildCheckParameters(const std::string& deviceParameters,
                                 const PropertyCheckDef& check);

// The call of a check through a remote plug-in call on the task server that runs `entityId`
// (request queue of its top group on `server`; with `altServer` and `suffix` the routed queue).
// `cancel`, when given, ends a call in flight (the call then fails).
std::function<bool(const std::string&, const std::string&, const std::string&, vorn::VariableData&)>
MakeRemoteCheckCall(std::string entityId, std::string server, std::string altServer,
                    std::string suffix, const std::atomic<bool>* cancel);
