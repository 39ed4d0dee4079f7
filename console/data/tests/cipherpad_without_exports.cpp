// A library named like the password cipher that exports neither of its functions: the console
// must see that it cannot encipher with it.
extern "C" __attribute__((visibility("default"))) int CipherpadVersion() { return 0; }
