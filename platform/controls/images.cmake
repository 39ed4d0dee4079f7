# Image lists (the controls draw their images from them).
list(APPEND CONTROLS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/image_list.cpp)
list(APPEND CONTROLS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/image_list_test.cpp)
