# The platform base layer's reader of outside bytes: CArchive loading (documents and messages
# serialised by the product arrive as archives).
tarvex_add_fuzz(archive_read
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/archive_read.cpp
    LIBS TarvexPlatformBase
    LABEL platform)
