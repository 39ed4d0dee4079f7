#include "device_picture_file.h"

#include "console/data/data_host.h"
#include "platform/file_dialog.h"

bool ChooseDevicePictureFile(CWnd* owner, std::string& path) {
    const std::string filter = GetDataHost().LoadText(kTextDevicePictureFilter);
    CFileDialog dialog(TRUE, "jpg", path.c_str(),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST,
                       filter.empty() ? nullptr : filter.c_str(), owner);
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName().GetString();
    return true;
}
