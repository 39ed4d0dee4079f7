// What the console knows of one plug-in (monitor type), read from the local tree file's
// PluginData\<plug-in> key: its properties and its outputs. A record never changes after it is
// loaded and lives as long as the registry that loaded it.
//
//   PluginData\<plug-in>                  any properties (zqlabel, zqdll, zq_monitorway, ...)
//   PluginData\<plug-in>\Output\<output>  zqlabel, zqdatatype, zqunit, zqvar
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "console/data/return.h"
#include "foundation/values/variable_data.h"

namespace Plugin {

class CPluginData {
public:
    explicit CPluginData(std::string name);
    virtual ~CPluginData();
    CPluginData(const CPluginData&) = delete;
    CPluginData& operator=(const CPluginData&) = delete;

    // Properties, then outputs (also when the properties could not be read). `key` is an open
    // key of the PluginData main key of the local tree file; it is moved.
    static void Load(void*& key, CPluginData& record);
    // Moves the key to <plug-in> and takes all its properties (a later one of the same name
    // wins); false when the key cannot be reached or listed.
    static bool LoadProperties(void*& key, CPluginData& record);
    // Reads <plug-in>\Output\<output> for each listed output. An output whose key cannot be
    // reached is skipped without using an index; a missing property reads as the empty text.
    static bool LoadOutputs(CPluginData& record, void*& key);

    // The pair stored under `name`; false when absent.
    bool FindProperty(const std::string& name,
                      std::pair<std::string, vorn::VariableData>& out) const;
    // The value's text; false when absent.
    bool GetPropertyText(const std::string& name, std::string& out) const;

    const std::string& Name() const { return m_strName; }
    const std::map<std::string, std::pair<std::string, vorn::VariableData>>& Properties() const {
        return *m_props;
    }
    const std::list<CReturn*>& Outputs() const { return *m_outputs; }

private:
    std::string m_strName;
    std::unique_ptr<std::map<std::string, std::pair<std::string, vorn::VariableData>>> m_props;
    std::unique_ptr<std::list<CReturn*>> m_outputs;  // owned
};

}  // namespace Plugin

// The first output of the record with exactly that name; null when none.
CReturn* FindListString(const Plugin::CPluginData& record, const std::string& name);
