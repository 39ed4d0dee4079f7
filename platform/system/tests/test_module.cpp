// A tiny loadable module for the module-loading tests.
extern "C" __attribute__((visibility("default"))) int tarvex_test_add(int a, int b) {
    return a + b;
}
extern "C" {
__attribute__((visibility("default"))) int tarvex_test_value = 1234;
}
