# The IP address control.
list(APPEND CONTROLS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/ip_address.cpp)
list(APPEND CONTROLS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/ip_address_test.cpp)
