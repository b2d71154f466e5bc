# Graphics: the cost of drawing commands as scripts call them, against an empty command dispatch.
add_executable(graphics_bench ${CMAKE_CURRENT_LIST_DIR}/graphics_bench.cpp)
target_link_libraries(graphics_bench PRIVATE rokuro_graphics benchmark::benchmark)
