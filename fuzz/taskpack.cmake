tarvex_add_fuzz(taskpack_task_out
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/taskpack_task_out.cpp
    LIBS TaskPack
    LABEL taskpack)
tarvex_add_fuzz(taskpack_plan_out
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/taskpack_plan_out.cpp
    LIBS TaskPack
    LABEL taskpack)
tarvex_add_fuzz(hubclient_records
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/hubclient_records.cpp
    LIBS hubclient_core
    LABEL hubclient)
