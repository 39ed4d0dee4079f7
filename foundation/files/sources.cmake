# Files, folders and folder walks; mapped files.
list(APPEND VORN_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_finder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_mapping.cpp)
list(APPEND VORN_TEST_SOURCES
    ${CMAKE_SOURCE_DIR}/foundation/tests/file_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/file_finder_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/file_mapping_test.cpp)
list(APPEND VORN_LIBS TarvexPlatformSystem)
