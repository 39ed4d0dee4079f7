/*
 * Start creates the process's single QApplication, Frame needs it alive to handle events and
 * paint, and Stop destroys it.
 */
#include "qt_peer.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>

namespace qt_peer {
namespace {

std::unique_ptr<QApplication>& App() {
    static std::unique_ptr<QApplication> app;
    return app;
}

}  // namespace

bool Start(const char* program) {
    std::unique_ptr<QApplication>& app = App();
    if (app) return true;
    // Must precede the QApplication constructor, which picks the platform; the 1 overrides a value
    // already in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt keeps the arguments for the application's life.
    static std::string name;
    static char* argv[] = {nullptr, nullptr};
    // Static because QApplication takes argc by reference.
    static int argc = 1;
    name = program != nullptr ? program : "bench";
    argv[0] = name.data();
    app = std::make_unique<QApplication>(argc, argv);
    return app != nullptr;
}

void Stop() { App().reset(); }

void Frame(QWidget& widget) {
    // Delivers pending events before painting, so MedianFrame's times include them.
    QApplication::processEvents();
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    widget.render(&image);
}

}  // namespace qt_peer
