# The thread base class.
list(APPEND VORN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/thread.cpp)
list(APPEND VORN_TEST_SOURCES ${CMAKE_SOURCE_DIR}/foundation/tests/thread_test.cpp)
list(APPEND VORN_LIBS TarvexPlatformSystem)
