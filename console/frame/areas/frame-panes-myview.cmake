# The my-view page on the multi-pane page.
if(CONSOLE_FRAME_PASS STREQUAL "sources")
    list(APPEND CONSOLE_FRAME_SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/src/panes-myview/chart_loader.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/panes-myview/hq_center_my_view.cpp)
elseif(CONSOLE_FRAME_PASS STREQUAL "tests")
    tarvex_add_test(console_frame_my_view_test LABEL console LABELS console-frame
        SOURCES
            tests/bus_recorder.cpp
            tests/centre_fixture.cpp
            tests/chart_loader_test.cpp
            tests/my_view_centre_test.cpp
            tests/my_view_page_test.cpp
            tests/my_view_panes_test.cpp
            ${CMAKE_SOURCE_DIR}/skin/tests/leak_suppressions.cpp
        LIBS console_frame TarvexPlatformDisplay tarvex_testing
        INCLUDES ${CMAKE_SOURCE_DIR}/skin/tests ${CMAKE_SOURCE_DIR}/outside/textpack/include)
    if(TARGET console_frame_my_view_test)
        add_dependencies(console_frame_my_view_test Skinpack Textpack)
    endif()
endif()
