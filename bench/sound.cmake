# Opening and starting a wave through the SDL mixer (dummy driver), and SetWaveBuf on the largest
# buffer, against an empty command.
add_executable(sound_bench ${CMAKE_CURRENT_LIST_DIR}/sound_bench.cpp)
target_link_libraries(sound_bench PRIVATE rokuro_sound benchmark::benchmark benchmark::benchmark_main)
target_include_directories(sound_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/sound)
