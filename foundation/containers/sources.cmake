# MD5 digests, the word checksum, and the C pointer array and hash table.
list(APPEND VORN_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/checksum.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hash_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/md5.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ptr_array.cpp)
list(APPEND VORN_TEST_SOURCES
    ${CMAKE_SOURCE_DIR}/foundation/tests/checksum_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/hash_table_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/md5_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/ptr_array_test.cpp)
