# The graphics layer's own picture readers: BMP files and icon files come from disk and skins.
foreach(target platform_gfx_bmp_fuzz platform_gfx_ico_fuzz)
    tarvex_add_fuzz(${target}
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/${target}.cpp
        LIBS TarvexPlatformGfx
        LABEL platform)
endforeach()
