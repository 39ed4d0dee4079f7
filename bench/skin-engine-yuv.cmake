# The pixel engine's picture conversions against libyuv and its blur against a plain separable
# blur, with the vector kernels against the portable ones. libyuv ships no pkg-config file.
find_path(TARVEX_YUV_PEER_INCLUDE libyuv.h)
find_library(TARVEX_YUV_PEER yuv)
if(TARVEX_BENCH AND (NOT TARVEX_YUV_PEER_INCLUDE OR NOT TARVEX_YUV_PEER))
    message(FATAL_ERROR "skin_engine_yuv_bench needs libyuv (libyuv-dev)")
endif()
tarvex_add_bench(skin_engine_yuv_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_engine_yuv_bench.cpp
    LIBS tarvex_skin_engine ${TARVEX_YUV_PEER})
if(TARGET skin_engine_yuv_bench)
    target_include_directories(skin_engine_yuv_bench PRIVATE ${TARVEX_YUV_PEER_INCLUDE})
endif()
