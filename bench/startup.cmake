# What bench/startup.sh measures against: a bare Qt window, and the tool that times a program's
# first mapped window and reads its memory.
find_package(X11 REQUIRED)
add_executable(bare_window ${CMAKE_CURRENT_LIST_DIR}/startup/bare_window.cpp)
target_link_libraries(bare_window PRIVATE Qt6::Widgets)
add_executable(first_map ${CMAKE_CURRENT_LIST_DIR}/startup/first_map.cpp)
target_link_libraries(first_map PRIVATE X11::X11)
