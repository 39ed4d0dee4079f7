# The skin toolkit's readers of outside input: TGA images, packed (ZIP) skin images and the
# value texts of the skin's sections.
foreach(target skin_tga_fuzz skin_packed_image_fuzz skin_values_fuzz)
    tarvex_add_fuzz(${target}
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/${target}.cpp
        LIBS tarvex_skin
        LABEL skin)
endforeach()
