# The graphics layer's own picture readers: BMP files and icon files come from disk and skins;
# GIF frames (composed here over the decoder's records) come from map picture sets, and what is
# read is written again by the animated GIF writer.
foreach(target platform_gfx_bmp_fuzz platform_gfx_ico_fuzz platform_gfx_gif_fuzz)
    tarvex_add_fuzz(${target}
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/${target}.cpp
        LIBS TarvexPlatformGfx
        LABEL platform)
endforeach()
