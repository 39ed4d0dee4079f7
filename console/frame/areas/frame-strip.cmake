# The main-menu strip, the main-menu selection from code, and the navigation history.
if(CONSOLE_FRAME_PASS STREQUAL "sources")
    list(APPEND CONSOLE_FRAME_SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/src/strip/hq_main_menu_view.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/strip/hq_navigation_history.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/strip/main_menu_pages.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/strip/open_help_file.cpp)
elseif(CONSOLE_FRAME_PASS STREQUAL "tests")
    tarvex_add_test(console_frame_strip_test LABEL console LABELS console-frame
        SOURCES
            tests/bus_recorder.cpp
            tests/main_menu_view_test.cpp
            tests/navigation_history_menu_test.cpp
            tests/navigation_history_test.cpp
            ${CMAKE_SOURCE_DIR}/skin/tests/leak_suppressions.cpp
        LIBS console_frame TarvexPlatformDisplay
        INCLUDES ${CMAKE_SOURCE_DIR}/skin/tests)
    if(TARGET console_frame_strip_test)
        add_dependencies(console_frame_strip_test Skinpack Textpack)
    endif()
endif()
