# Button, Static, ScrollBar, progress bar, trackbar and up-down controls.
list(APPEND CONTROLS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/button.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/static.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/progress.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/scroll_bar_control.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/trackbar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/trackbar_messages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/trackbar_paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/updown.cpp)
list(APPEND CONTROLS_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/button_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/static_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/progress_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/scroll_bar_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/trackbar_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/updown_test.cpp)
