# The centre frame with its page table and the page base, and the MDI child frame carrying it.
if(CONSOLE_FRAME_PASS STREQUAL "sources")
    list(APPEND CONSOLE_FRAME_SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/src/centre/center_page_table.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/centre/hq_center_child_view.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/centre/hq_center_view.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/centre/hq_child_frame.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/centre/page_tab_band.cpp)
elseif(CONSOLE_FRAME_PASS STREQUAL "tests")
    tarvex_add_test(console_frame_centre_test LABEL console LABELS console-frame
        SOURCES
            tests/centre_fixture.cpp
            tests/hq_center_child_view_test.cpp
            tests/hq_center_view_test.cpp
            tests/hq_child_frame_test.cpp
            ${CMAKE_SOURCE_DIR}/skin/tests/leak_suppressions.cpp
        LIBS console_frame TarvexPlatformDisplay tarvex_testing
        INCLUDES ${CMAKE_SOURCE_DIR}/skin/tests ${CMAKE_SOURCE_DIR}/outside/textpack/include)
    if(TARGET console_frame_centre_test)
        add_dependencies(console_frame_centre_test Skinpack Textpack)
    endif()
endif()
