# Typed values, text helpers, times, the exception class and the hash-keyed tree.
list(APPEND VORN_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/exception.cpp
    ${CMAKE_CURRENT_LIST_DIR}/string_helpers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/time_face.cpp
    ${CMAKE_CURRENT_LIST_DIR}/variable_data.cpp)
list(APPEND VORN_TEST_SOURCES
    ${CMAKE_SOURCE_DIR}/foundation/tests/exception_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/hash_tree_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/string_helpers_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/time_face_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/variable_data_test.cpp)
