# Header, Tooltip and Tab controls.
list(APPEND CONTROLS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/header_control.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/header_control_messages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/header_control_paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/tab_control.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/tab_control_messages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/tab_control_paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/tooltip_control.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/tooltip_messages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/tooltip_show.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/tooltip_tools.cpp)
list(APPEND CONTROLS_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/header_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tab_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tooltip_test.cpp)
