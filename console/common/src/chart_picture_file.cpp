#include "console/common/chart_picture_file.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "console/common/private_temp_folder.h"

namespace {

std::atomic<unsigned> g_pictureSerial{0};

}  // namespace

ChartPictureFile::ChartPictureFile(const std::string& extension) {
    const std::string folder = GetPrivateTempFolder();
    if (folder.empty()) return;
    m_path = folder + "chart-" + std::to_string(::getpid()) + "-" +
             std::to_string(++g_pictureSerial) + "." + extension;
    // A file left by an earlier run of the same process id is ours: start afresh.
    std::remove(m_path.c_str());
}

ChartPictureFile::~ChartPictureFile() {
    if (!m_path.empty()) std::remove(m_path.c_str());
}
