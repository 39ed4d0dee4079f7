# Byte ranges, Base64, HTTP heads, URL helpers and the HTTP client. The client undoes gzip and
# raw deflate content coding with Crypto++.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VORN_CRYPTOPP REQUIRED IMPORTED_TARGET libcrypto++)
list(APPEND VORN_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/byte_ranges.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base64.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http_head.cpp
    ${CMAKE_CURRENT_LIST_DIR}/url_helpers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http_client.cpp)
# The client's tests make gzip and deflate bodies with zlib.
find_package(ZLIB REQUIRED)
list(APPEND VORN_PRIVATE_LIBS PkgConfig::VORN_CRYPTOPP ZLIB::ZLIB)
list(APPEND VORN_TEST_SOURCES
    ${CMAKE_SOURCE_DIR}/foundation/tests/byte_ranges_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/base64_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/http_head_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/url_helpers_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/http_client_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/http_client_nginx_test.cpp)
