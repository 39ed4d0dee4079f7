# The docking containers and their layout file; the about box.
if(CONSOLE_FRAME_PASS STREQUAL "sources")
    list(APPEND CONSOLE_FRAME_SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/src/container_layout.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/ds_container_wnd_manager.cpp)
elseif(CONSOLE_FRAME_PASS STREQUAL "tests")
    tarvex_add_test(console_frame_layout_test
        LABEL console
        LABELS console-frame
        SOURCES
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/container_layout_writer.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/layout_frame_fixture.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/layout_leak_suppressions.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/container_layout_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/container_manager_test.cpp
        LIBS console_frame tarvex_testing)
    if(TARGET console_frame_layout_test AND TARGET Skinpack AND TARGET Textpack)
        add_dependencies(console_frame_layout_test Skinpack Textpack)
    endif()
endif()
