# Arborstore parsers of outside input: sub-tree images and the pool head of a store's first file.
if(TARGET arborstore_engine)
    tarvex_add_fuzz(arborstore_image_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/arborstore_image_fuzz.cpp
        LIBS arborstore_engine
        LABEL arborstore)
    tarvex_add_fuzz(arborstore_pool_head_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/arborstore_pool_head_fuzz.cpp
        LIBS arborstore_engine
        LABEL arborstore)
endif()
