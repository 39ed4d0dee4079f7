# The platform system layer's readers of files a user or another program may have edited:
# private-profile .ini files and the registry's hive files.
foreach(target ini_parse registry_parse)
    tarvex_add_fuzz(${target}
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/${target}.cpp
        LIBS TarvexPlatformSystem
        LABEL platform)
endforeach()
