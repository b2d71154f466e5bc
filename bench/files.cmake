# Byte-at-a-time file commands against a value function that does nothing.
add_executable(files_bench ${CMAKE_CURRENT_LIST_DIR}/files_bench.cpp)
target_link_libraries(files_bench PRIVATE rokuro_files benchmark::benchmark benchmark::benchmark_main)
