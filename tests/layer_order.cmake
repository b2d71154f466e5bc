# Fails when a source includes a header of a layer above its own. The layers, lowest first; each
# folder may include its own headers and those of the folders before it.
#   cmake -DROOT=<source tree> -P layer_order.cmake
set(layers platform engine files graphics render3d controls sound host tools app)

set(violations "")
foreach(layer IN LISTS layers)
  list(FIND layers ${layer} own_rank)
  file(GLOB_RECURSE sources ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z0-9_]+/")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([a-z0-9_]+)/.*$" "\\1" target "${include}")
      list(FIND layers ${target} target_rank)
      if(target_rank GREATER own_rank)
        file(RELATIVE_PATH shown ${ROOT} ${source})
        list(APPEND violations "${shown}: ${include} (${layer} may not include ${target})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " report)
  message(FATAL_ERROR "includes against the layer order:\n  ${report}")
endif()
message(STATUS "every include points down the layers: ${layers}")
