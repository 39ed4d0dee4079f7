# The rich edit control: the Edit control with the rich edit's own messages and differences.
list(APPEND CONTROLS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/rich_edit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/rich_edit_format.cpp)
list(APPEND CONTROLS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/rich_edit_test.cpp)
