# The frame's own centre pages: the guide (home) page and its opening at start-up, the page with
# bottom tabs, the empty page, the chart widget's wrapper.
if(CONSOLE_FRAME_PASS STREQUAL "sources")
    list(APPEND CONSOLE_FRAME_SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/src/pages/composed_background.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/pages/frame_pages.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/pages/home_page_start.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/pages/hq_center_bottom_view.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/pages/hq_empty_view.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/pages/hq_guide_view.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/pages/t_chart.cpp)
elseif(CONSOLE_FRAME_PASS STREQUAL "tests")
    tarvex_add_test(console_frame_pages_test LABEL console LABELS console-frame
        SOURCES
            tests/bus_recorder.cpp
            tests/centre_fixture.cpp
            tests/composed_background_test.cpp
            tests/home_page_start_test.cpp
            tests/hq_guide_view_test.cpp
            tests/hq_center_bottom_view_test.cpp
            tests/hq_empty_view_test.cpp
            ${CMAKE_SOURCE_DIR}/skin/tests/leak_suppressions.cpp
        LIBS console_frame TarvexPlatformDisplay tarvex_testing
        INCLUDES ${CMAKE_SOURCE_DIR}/skin/tests ${CMAKE_SOURCE_DIR}/outside/textpack/include)
    if(TARGET console_frame_pages_test)
        add_dependencies(console_frame_pages_test Skinpack Textpack)
    endif()
endif()
