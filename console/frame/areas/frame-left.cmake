# The left frame, the left panes' base, the pane table with its constructors.
if(CONSOLE_FRAME_PASS STREQUAL "sources")
    list(APPEND CONSOLE_FRAME_SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/src/left/hq_left_child_view.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/left/hq_left_view.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/left/left_pane_table.cpp)
elseif(CONSOLE_FRAME_PASS STREQUAL "tests")
    tarvex_add_test(console_frame_left_test
        LABEL console
        LABELS console-frame
        SOURCES
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/layout_leak_suppressions.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/left_frame_fixture.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/hq_left_child_view_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/hq_left_view_test.cpp
        LIBS console_frame tarvex_dataserver TarvexPlatformDisplay tarvex_testing
        INCLUDES ${CMAKE_SOURCE_DIR}/console/data/tests)
    if(TARGET console_frame_left_test AND TARGET Skinpack AND TARGET Textpack)
        add_dependencies(console_frame_left_test Skinpack Textpack)
    endif()
endif()
