#include "console/configuration/property_check_job.h"

#include <cstdio>

#include "arborstore/arborstore.h"
#include "console/data/plugin_data.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/remote_plugin_call.h"
#include "console/data/value_conversion.h"

namespace {

constexpr int kArbNoSuchKey = 14;

using TreeProperties = std::list<std::pair<std::string, vorn::VariableData>>;

struct CheckKey {
    ~CheckKey() { ARB_CloseARBHandle(handle); }
    void* handle = reinterpret_cast<void*>(-1);
};

std::string PropertyOf(const TreeProperties& properties, const char* name) {
    for (const auto& [key, value] : properties)
        if (key == name) return VariableDataToString(value);
    return {};
}

std::string ReadErrorLine(const std::string& errorText, int code) {
    char number[32];
    std::snprintf(number, sizeof number, ",errorid=%d", code);
    return errorText + number;
}

void ResolvePlugin(void*& treeFile, CPluginLabelCache& cache, const TreeProperties& properties,
                   PropertyCheckDef& check) {
    check.dll = PropertyOf(properties, "zqdll");
    check.function = PropertyOf(properties, "zqdllfunc");
    const std::string plugin = PropertyOf(properties, "zqpluginname");
    if (plugin.empty()) return;
    Plugin::CPluginData* data = GetPluginData(treeFile, cache, plugin);
    if (data == nullptr) return;
    std::string dll, function;
    data->GetPropertyText("zqdll", dll);
    data->GetPropertyText("zqdllfunc", function);
    check.dll = dll;
    check.function = function;
    for (const CReturn* output : data->Outputs())
        if (output != nullptr)
            check.outputs.emplace_back(output->m_strName.GetString(),
                                       output->m_strLabel.GetString());
}

}  // namespace

void ReadPropertyChecks(void*& treeFile, CPluginLabelCache& cache, const std::string& typePath,
                        const std::string& errorText, PropertyCheckJob& job) {
    job.checks.clear();
    job.readError.clear();
    const std::string base = typePath + "\\Property\\Check";
    CheckKey key;
    const int opened = ARB_OpenKey(treeFile, key.handle, "EntityTemplate", base, 8);
    if (opened == kArbNoSuchKey) return;
    std::list<std::string> names;
    if (opened != 1) {
        job.readError = ReadErrorLine(errorText, opened);
        return;
    }
    if (const int listed = ARB_SelectSubKeys(key.handle, names); listed != 1) {
        job.readError = ReadErrorLine(errorText, listed);
        return;
    }
    for (const std::string& name : names) {
        const std::string path = base + "\\" + name;
        if (const int moved = ARB_ReopenSubKey(key.handle, path, 8); moved != 1) {
            job.readError = ReadErrorLine(errorText, moved);
            return;
        }
        TreeProperties properties, args;
        ARB_SelectKeyPropertys(key.handle, properties);
        if (ARB_ReopenSubKey(key.handle, path + "\\Args", 8) == 1)
            ARB_SelectKeyPropertys(key.handle, args);
        PropertyCheckDef& check = job.checks.emplace_back();
        check.label = PropertyOf(properties, "zqlabel");
        check.help = PropertyOf(properties, "zqhelp");
        ResolvePlugin(treeFile, cache, properties, check);
        for (const auto& [argName, value] : args)
            check.args.emplace_back(argName, VariableDataToString(value));
    }
}

std::string BuildCheckParameters(const std::string& deviceParameters,
                                 const PropertyCheckDef& check) {
    std::string block = deviceParameters;
    while (!block.empty() && block.back() == '\0') block.pop_back();
    if (!block.empty()) block += '\0';
    for (const auto& [name, value] : check.args) {
        block += name + "=" + value;
        block += '\0';
    }
    block += '\0';
    return block;
}

std::function<bool(const std::string&, const std::string&, const std::string&, vorn::VariableData&)>
MakeRemoteCheckCall(std::string entityId, std::string server, std::string altServer,
                    std::string suffix, const std::atomic<bool>* cancel) {
    return [entityId = std::move(entityId), server = std::move(server),
            altServer = std::move(altServer), suffix = std::move(suffix),
            cancel](const std::string& dll, const std::string& function,
                    const std::string& parameters, vorn::VariableData& reply) {
        std::int32_t length = static_cast<std::int32_t>(parameters.size());
        RemoteCallRecord call;
        call.entityId = entityId;
        call.dllName = dll;
        call.length = &length;
        call.reply = &reply;
        call.server = server;
        call.cancel = cancel;
        if (!altServer.empty() && !suffix.empty()) {
            call.altServer = altServer.c_str();
            call.suffix = suffix.c_str();
        }
        return CallRemotePluginFunction(call, function,
                                        reinterpret_cast<const std::uint8_t*>(parameters.data()));
    };
}
