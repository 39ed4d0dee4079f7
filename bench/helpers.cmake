find_package(OpenSSL REQUIRED)
tarvex_add_bench(helpers_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/helpers_bench.cpp
    LIBS LineDiff Cipherpad OpenSSL::Crypto)
