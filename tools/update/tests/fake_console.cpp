// The console as the updater's X11 run meets it. Started with "--stay" it runs until it is ended
// (the console the updater closes before it installs); started with no words (the updater's
// restart after Finish) it writes "started" to started.txt beside itself and ends.
#include <unistd.h>

#include <climits>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--stay") {
        for (;;) ::pause();  // until a signal ends it
    }
    char self[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 1;
    std::string folder(self, static_cast<std::size_t>(n));
    folder.resize(folder.rfind('/'));
    std::ofstream(folder + "/started.txt") << "started\n";
    return 0;
}
