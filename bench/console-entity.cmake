# Entity data of the console: the XML reader and merge of a 10k-node device tree against
# libxml2 and pugixml, the packed tree image against msgpack-c, and property lookups of CCommObj.
if(TARGET console_data)
    find_package(LibXml2)
    find_path(MSGPACK_INCLUDE_DIR msgpack.h)
    find_library(MSGPACK_LIBRARY NAMES msgpackc msgpack-c)
    find_package(pugixml)
    if(LibXml2_FOUND AND MSGPACK_INCLUDE_DIR AND MSGPACK_LIBRARY AND pugixml_FOUND)
        tarvex_add_bench(console_entity_bench
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_entity_bench.cpp
            LIBS console_data LibXml2::LibXml2 pugixml::pugixml ${MSGPACK_LIBRARY})
        if(TARGET console_entity_bench)
            target_include_directories(console_entity_bench PRIVATE ${MSGPACK_INCLUDE_DIR})
        endif()
    endif()
endif()
