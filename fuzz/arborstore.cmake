# Arborstore parsers of outside input: sub-tree images, the pool head of a store's first file,
# and a damaged store opened after a forced close (the repair walk).
if(TARGET arborstore_engine)
    tarvex_add_fuzz(arborstore_image_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/arborstore_image_fuzz.cpp
        LIBS arborstore_internals
        LABEL arborstore)
    tarvex_add_fuzz(arborstore_pool_head_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/arborstore_pool_head_fuzz.cpp
        LIBS arborstore_internals
        LABEL arborstore)
endif()
if(TARGET arborstore_engine)
    tarvex_add_fuzz(arborstore_repair_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/arborstore_repair_fuzz.cpp
                ${CMAKE_SOURCE_DIR}/arborstore/api/arborstore_exports.cpp
        LIBS arborstore_internals
        LABEL arborstore)
endif()
