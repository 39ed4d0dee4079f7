# The command-bar registry and its catalogue, and the main frame's skinned caption.
if(CONSOLE_FRAME_PASS STREQUAL "sources")
    list(APPEND CONSOLE_FRAME_SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/src/bars/command_bar_catalogue.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/bars/command_bar_registry.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/bars/hq_main_frame_caption.cpp)
elseif(CONSOLE_FRAME_PASS STREQUAL "tests")
    tarvex_add_test(console_frame_bars_test LABEL console LABELS console-frame
        SOURCES
            tests/command_bar_catalogue_test.cpp
            tests/command_bar_registry_test.cpp
            tests/hq_main_frame_caption_test.cpp
            ${CMAKE_SOURCE_DIR}/skin/tests/leak_suppressions.cpp
        LIBS console_frame TarvexPlatformDisplay
        INCLUDES ${CMAKE_SOURCE_DIR}/skin/tests ${CMAKE_SOURCE_DIR}/outside/textpack/include)
    if(TARGET console_frame_bars_test)
        add_dependencies(console_frame_bars_test Skinpack Textpack)
    endif()
endif()
