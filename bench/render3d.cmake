# The 3D renderer on the built-in editor's largest mesh.
add_executable(render3d_bench ${CMAKE_CURRENT_LIST_DIR}/render3d_bench.cpp)
target_link_libraries(render3d_bench PRIVATE rokuro_render3d benchmark::benchmark)
