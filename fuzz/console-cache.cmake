# The console's local caches: Load.ini as a file the console did not write (names of cache
# files, which must never become a path outside the cache folder).
tarvex_add_fuzz(console_load_ini_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_load_ini_fuzz.cpp
    LIBS console_core
    LABEL console)
