# BMP files: LoadBMP and SaveBMP of an 800 x 600 block against Qt's own load and save of the same file.
add_executable(picture_files_bench ${CMAKE_CURRENT_LIST_DIR}/picture_files_bench.cpp)
target_link_libraries(picture_files_bench PRIVATE rokuro_graphics benchmark::benchmark)
