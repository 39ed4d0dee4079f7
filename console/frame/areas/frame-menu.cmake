# The main frame's menu tree, the menu entries configured on the server, and the console's
# pop-up menu (the menu bar's drop-down menus among them).
if(CONSOLE_FRAME_PASS STREQUAL "sources")
    list(APPEND CONSOLE_FRAME_SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/src/menu/configured_menus.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/menu/custom_menu.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/menu/custom_menu_bar_popup.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/menu/custom_menu_layout.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/menu/main_menu_tree.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/menu/menu_popup_window.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/menu/menu_wnd.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/menu/server_menu_key_tree.cpp)
elseif(CONSOLE_FRAME_PASS STREQUAL "tests")
    # The menu script also runs once on an Xvfb through XTest (the binary's one X server); that
    # test is a unit of its own, so that the X headers' names meet no other file.
    find_package(X11 REQUIRED)
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/tests/custom_menu_x11_test.cpp
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    tarvex_add_test(console_frame_menu_test
        LABEL console
        LABELS console-frame
        SOURCES
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/layout_leak_suppressions.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/main_menu_tree_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/configured_menus_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/custom_menu_layout_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/custom_menu_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/custom_menu_x11_test.cpp
        LIBS console_frame tarvex_dataserver TarvexPlatformDisplay TarvexPlatformGfx tarvex_testing
            X11::X11 X11::Xtst
        INCLUDES ${CMAKE_SOURCE_DIR}/console/data/tests ${CMAKE_SOURCE_DIR}/outside/textpack/include
            ${CMAKE_SOURCE_DIR}/skin/tests ${CMAKE_SOURCE_DIR}/platform/display/tests)
    if(TARGET console_frame_menu_test AND TARGET Skinpack AND TARGET Textpack)
        add_dependencies(console_frame_menu_test Skinpack Textpack)
    endif()
endif()
