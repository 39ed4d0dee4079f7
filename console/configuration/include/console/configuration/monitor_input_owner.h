// What a monitor input page needs of the dialog that holds it: the monitor type, the owning
// device (whose properties the monitor does not repeat), whether the type is a passive one, the
// rule sets the receivers offer, and the controls the dialog puts on its second page (the
// check box that switches the error frequency, or a passive type's own fields, and the
// error-frequency edit and unit combo). The monitor parameter dialog implements it; a page
// never names the dialog's class.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CCommObj;
class CWnd;

class CMonitorInputOwner {
public:
    virtual ~CMonitorInputOwner() = default;
    virtual const std::string& GetTypeName() const = 0;
    // The owning device's object; null when there is none.
    virtual CCommObj* GetDeviceObject() const = 0;
    virtual bool IsPassiveType() const = 0;
    // The rule sets of the syslog receiver (or, with `snmpTrap`, of the SNMP-trap receiver) as
    // (number, name), in the order the console keeps them.
    virtual std::vector<std::pair<int, std::string>> GetRuleSets(bool snmpTrap) const = 0;
    // The second page's check box and the error-frequency controls; null while not made.
    virtual CWnd* GetSecondPageCheck() const = 0;
    virtual CWnd* GetErrorFrequencyEdit() const = 0;
    virtual CWnd* GetErrorFrequencyUnitCombo() const = 0;
};
