# rokuro_embed_script(<out_var> <input> <output>): adds the build step that compacts the script source
# <input> into the C++ source <output> with embed-script, and sets <out_var> to <output> for a target's
# source list. The step fails, and so the build, when the check finds errors in <input>.
# Relative paths: <input> from the current source folder, <output> from the current build folder.
function(rokuro_embed_script out_var input output)
  cmake_path(ABSOLUTE_PATH input BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
  cmake_path(ABSOLUTE_PATH output BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} NORMALIZE)
  # The generated file names its input relative to the project, so it does not depend on the checkout.
  cmake_path(RELATIVE_PATH input BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE shown_input)
  add_custom_command(
    OUTPUT ${output}
    COMMAND embed-script ${shown_input} ${output}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DEPENDS embed-script ${input}
    COMMENT "Compacting ${shown_input}"
    VERBATIM)
  set(${out_var} ${output} PARENT_SCOPE)
endfunction()
