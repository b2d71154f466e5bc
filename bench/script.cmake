# The suite of ordinary programs (programs/suite.rks, with their Lua twins in programs/suite.lua) and
# the built-in editor's mesh builder, for compare_lua.sh.
if(TARGET rokuro_host AND TARGET rokuro_script_source)
  rokuro_embed_script(script_bench_editor ${PROJECT_SOURCE_DIR}/app/editor.rks script_bench_editor.cpp)
  add_executable(script_bench ${CMAKE_CURRENT_LIST_DIR}/script_bench.cpp ${script_bench_editor})
  target_link_libraries(script_bench PRIVATE rokuro_host rokuro_script_source benchmark::benchmark)
  target_compile_definitions(script_bench PRIVATE SUITE_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/programs/suite.rks")
endif()
