# The office documents layer's readers (outside/office):
#   outside_office_fuzz  package bytes read as a workbook; workbook, relationship, shared-string
#                        and sheet parts of any text read through a package of our making; a
#                        document part's tables read and filled; cell and sheet names.
if(TARGET tarvex_outside_office)
    tarvex_add_fuzz(outside_office_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/outside_office_fuzz.cpp
        LIBS tarvex_outside_office tarvex_outside_zip tarvex_testing
        INCLUDES ${CMAKE_SOURCE_DIR}/outside/office/src
        LABEL outside)
endif()
