# The right side of the main window: the tool-bar view with its rows and command routes, the
# right pane and the collapsed right bar, the collapsed left bar, and the switch between a side's
# two tool windows.
if(CONSOLE_FRAME_PASS STREQUAL "sources")
    list(APPEND CONSOLE_FRAME_SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/src/right/frame_skin_drawing.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/right/hq_left_mini_view.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/right/hq_mini_bar_view.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/right/hq_right_mini_view.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/right/hq_right_view.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/right/hq_tool_bar_view.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/right/left_pane_tabs.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/right/mini_bar_drawing.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/right/tool_bar_routes.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/right/tool_bar_rows.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/right/tool_window_switch.cpp)
elseif(CONSOLE_FRAME_PASS STREQUAL "tests")
    tarvex_add_test(console_frame_right_test
        LABEL console
        LABELS console-frame
        SOURCES
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/layout_frame_fixture.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/layout_leak_suppressions.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/right_side_fixture.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/tool_bar_rows_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/tool_bar_routes_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/tool_bar_view_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/right_side_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/left_mini_view_test.cpp
        LIBS console_frame tarvex_testing
        INCLUDES ${CMAKE_SOURCE_DIR}/console/data/tests)
    if(TARGET console_frame_right_test AND TARGET Skinpack AND TARGET Textpack)
        add_dependencies(console_frame_right_test Skinpack Textpack)
    endif()
endif()
