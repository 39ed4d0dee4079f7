// CObjIdPromptDlg (template 50): the five OIDs of one device model. OnInitDialog reads the
// model id again and the model's stored OIDs; OK writes the five values and reports the outcome;
// Close writes nothing. Without a model id that can be read, OK writes nothing and says so.
#pragma once

#include <string>

#include "objidprompt/model_oids.h"
#include "skin/controls/ds_dialog.h"

class CObjIdPromptDlg : public CDSDialog {
public:
    CObjIdPromptDlg(std::string deviceKey, std::string server, CWnd* parent = nullptr);

    std::string m_strModelId;
    ModelOids m_oids;
    // The message index OK ended with (kObjIdOk before).
    int m_nOutcome = kObjIdOk;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void ShowValues();
    void TakeValues();

    std::string m_strDeviceKey;
    std::string m_strServer;
};
