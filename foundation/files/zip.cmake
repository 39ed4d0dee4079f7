# The zip helper over our ZIP archive kit (outside/zip). A build configured without that folder
# (TARVEX_ONLY) leaves the helper out.
if(TARGET tarvex_outside_zip)
    list(APPEND VORN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/zip_helper.cpp)
    list(APPEND VORN_LIBS tarvex_outside_zip)
    list(APPEND VORN_TEST_SOURCES ${CMAKE_SOURCE_DIR}/foundation/tests/zip_helper_test.cpp)
else()
    message(STATUS "foundation: outside/zip is not configured; the zip helper is left out")
endif()
