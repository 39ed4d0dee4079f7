// A loadable module whose only content is its resources (compiled in by the build).
extern "C" __attribute__((visibility("default"))) int tarvex_resource_module_marker() { return 7; }
