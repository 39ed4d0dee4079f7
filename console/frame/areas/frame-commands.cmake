# The main frame's commands: their routing, the dialogs registered by command, the server tables
# command and the status bar's link.
if(CONSOLE_FRAME_PASS STREQUAL "sources")
    list(APPEND CONSOLE_FRAME_SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/src/commands/command_dialogs.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/commands/hq_frame_commands.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/commands/server_table_setup.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/commands/status_bar_link.cpp)
elseif(CONSOLE_FRAME_PASS STREQUAL "tests")
    tarvex_add_test(console_frame_commands_test
        LABEL console
        LABELS console-frame
        SOURCES
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/bus_recorder.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/frame_commands_fixture.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/frame_commands_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/server_tables_command_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/status_bar_link_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/layout_leak_suppressions.cpp
        LIBS console_frame tarvex_dataserver TarvexPlatformDisplay tarvex_testing
        INCLUDES ${CMAKE_SOURCE_DIR}/console/data/tests ${CMAKE_SOURCE_DIR}/console/core/tests)
    if(TARGET console_frame_commands_test AND TARGET Skinpack AND TARGET Textpack)
        add_dependencies(console_frame_commands_test Skinpack Textpack)
    endif()
endif()
