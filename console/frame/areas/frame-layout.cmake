# The docking containers and their layout file; the about box.
if(CONSOLE_FRAME_PASS STREQUAL "sources")
    list(APPEND CONSOLE_FRAME_SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/src/layout/container_layout.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/layout/ds_container_wnd_manager.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/layout/hq_about_dlg.cpp)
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
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/dialog_layout_test.cpp
        LIBS console_frame tarvex_testing)
    if(TARGET console_frame_layout_test AND TARGET Skinpack AND TARGET Textpack)
        add_dependencies(console_frame_layout_test Skinpack Textpack)
    endif()
    # The about box against the stand-in data server, and the outside about-box libraries it
    # may load instead (one without the export), in a folder of their own.
    tarvex_add_test(console_frame_about_test
        LABEL console
        LABELS console-frame
        SOURCES
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/layout_leak_suppressions.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/about_box_test.cpp
        LIBS console_frame tarvex_dataserver TarvexPlatformDisplay tarvex_testing
        INCLUDES ${CMAKE_SOURCE_DIR}/console/data/tests)
    if(TARGET console_frame_about_test)
        foreach(probe AboutProbe AboutProbeBare)
            add_library(${probe} MODULE ${CMAKE_CURRENT_SOURCE_DIR}/tests/about_probe.cpp)
            target_link_libraries(${probe} PRIVATE TarvexPlatformUser)
            set_target_properties(${probe} PROPERTIES
                CXX_VISIBILITY_PRESET hidden
                LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-modules/about-probe)
            add_dependencies(console_frame_about_test ${probe})
        endforeach()
        target_compile_definitions(AboutProbeBare PRIVATE ABOUT_PROBE_WITHOUT_SHOW)
        if(TARGET Skinpack AND TARGET Textpack)
            add_dependencies(console_frame_about_test Skinpack Textpack)
        endif()
    endif()
endif()
