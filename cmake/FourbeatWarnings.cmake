# fourbeat_warnings: the warnings every target of ours builds with; -Werror under FOURBEAT_WERROR.
# Clang has no -Wshadow=local (its -Wshadow also flags every local named like a field), so the
# GCC build, which scripts/test runs too, is the one that catches a shadowed local.
add_library(fourbeat_warnings INTERFACE)
target_compile_options(fourbeat_warnings INTERFACE
  -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  $<$<BOOL:${FOURBEAT_WERROR}>:-Werror>)

# Links fourbeat_warnings into every target built below `dir`, so a new target cannot miss it.
function(fourbeat_use_warnings dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      target_link_libraries(${target} PRIVATE fourbeat_warnings)
    endif()
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    fourbeat_use_warnings(${child})
  endforeach()
endfunction()
