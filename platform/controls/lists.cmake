# ListBox, ComboBox and the report-mode list view.
list(APPEND CONTROLS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/list_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/list_box_dir.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/list_box_input.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/list_box_items.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/list_box_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/list_box_messages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/list_box_paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/list_box_selection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/combo_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/combo_box_messages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/combo_box_paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/list_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/list_view_input.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/list_view_items.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/list_view_paint.cpp)
list(APPEND CONTROLS_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/list_box_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/combo_box_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/list_view_records_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/list_view_test.cpp)
