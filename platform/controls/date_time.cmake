# The date and time picker and its drop-down month calendar.
list(APPEND CONTROLS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/date_time_fields.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/date_time_picker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/month_calendar.cpp)
list(APPEND CONTROLS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/date_time_picker_test.cpp)
