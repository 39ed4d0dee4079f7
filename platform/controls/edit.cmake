# The Edit control: single and multi-line text entry.
list(APPEND CONTROLS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/edit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/edit_context_menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/edit_keyboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/edit_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/edit_messages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/edit_paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/edit_text.cpp)
list(APPEND CONTROLS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/edit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/edit_context_menu_test.cpp)
