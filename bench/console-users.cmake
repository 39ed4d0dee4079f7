# The console's users and groups: the group tree of the administrators (200 groups, 5,000
# accounts) loaded through CUserGroupTree against a plain walk of the same keys with Datalane,
# both against the stand-in data server in process.
if(TARGET console_core AND TARGET tarvex_dataserver)
    tarvex_add_bench(console_users_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_users_bench.cpp
        LIBS console_core tarvex_dataserver Datalane)
endif()
