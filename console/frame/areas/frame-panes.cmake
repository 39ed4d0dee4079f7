# The multi-pane page: layouts, the pane factory with its empty pane, full-screen switching.
if(CONSOLE_FRAME_PASS STREQUAL "sources")
    list(APPEND CONSOLE_FRAME_SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/src/panes/full_screen_switch.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/panes/hq_center_multi_child_view.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/panes/hq_empty_pane.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/panes/multi_pane_layout.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/panes/pane_factory.cpp)
elseif(CONSOLE_FRAME_PASS STREQUAL "tests")
    tarvex_add_test(console_frame_panes_test LABEL console LABELS console-frame
        SOURCES
            tests/centre_fixture.cpp
            tests/multi_pane_layout_test.cpp
            tests/multi_pane_page_test.cpp
            ${CMAKE_SOURCE_DIR}/skin/tests/leak_suppressions.cpp
        LIBS console_frame TarvexPlatformDisplay tarvex_testing
        INCLUDES ${CMAKE_SOURCE_DIR}/skin/tests ${CMAKE_SOURCE_DIR}/outside/textpack/include)
    if(TARGET console_frame_panes_test)
        add_dependencies(console_frame_panes_test Skinpack Textpack)
    endif()
endif()
