# Record reads of the console: the passive-log reply against pugixml and libxml2, range reads
# through Datalane and the web service against sqlite3 reading the stand-in's table directly, and
# the scaling of record columns.
if(TARGET console_data AND TARGET tarvex_dataserver AND TARGET tarvex_webservice)
    find_package(LibXml2)
    find_package(pugixml)
    find_package(SQLite3)
    if(LibXml2_FOUND AND pugixml_FOUND AND SQLite3_FOUND)
        tarvex_add_bench(console_reads_bench
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reads_bench.cpp
            LIBS console_data tarvex_dataserver tarvex_webservice Datalane LibXml2::LibXml2
                 pugixml::pugixml SQLite::SQLite3)
    endif()
endif()
