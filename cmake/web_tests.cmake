# The engine tests that need no window, sound or child processes, built for node: the store, the
# navigation backend and the script runner, with GoogleTest from Debian's source package
# (libgtest-dev ships it under /usr/src/googletest).
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
add_executable(mf_node_tests EXCLUDE_FROM_ALL
  tests/main.cpp
  tests/platform/prefs_test.cpp
  tests/platform/navigation_test.cpp
  tests/platform/navigation_reload_test.cpp
  tests/web/script_runner_test.cpp)
target_link_libraries(mf_node_tests PRIVATE mf_scenes gtest gmock mf_deps_private tomlplusplus_tomlplusplus_private)
# Tests see the whole tree, backends included.
target_include_directories(mf_node_tests PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(mf_node_tests PROPERTIES SUFFIX ".js")
target_link_options(mf_node_tests PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/backends/web/navigation.js")
set_property(TARGET mf_node_tests APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/platform/backends/web/navigation.js")
