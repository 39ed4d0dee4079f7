find_package(OpenSSL REQUIRED)
tarvex_add_bench(foundation_values_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/foundation_values_bench.cpp
    LIBS vorn OpenSSL::Crypto)
