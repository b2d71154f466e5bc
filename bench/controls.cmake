# Controls: edit insertion and byte reads of edit boxes as scripts call them, against Qt's own insertion.
add_executable(controls_bench ${CMAKE_CURRENT_LIST_DIR}/controls_bench.cpp)
target_link_libraries(controls_bench PRIVATE rokuro_controls benchmark::benchmark)
