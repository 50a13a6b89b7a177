# fourbeat_folder_library(<target> <folder> USES <libraries...> [PRIVATE <libraries...>]
#                         [DESKTOP <sources...>])
# A static library of every .cpp below <folder> of the current source folder (a new file
# joins it without editing a list), linking the libraries it USES. A small program,
# <target>_links, links every object of it with only those, so a call into a library it does
# not declare (one against the folder table's direction) is an undefined symbol there and the
# build stops, as an include against the direction fails layercheck. Sources in a web/ folder
# are the browser's side of a seam and join only the WebAssembly build, which the desktop's
# link check already covers; the DESKTOP sources (relative to the current source folder) are
# the desktop's side and join only the desktop build.
set(FOURBEAT_LINK_CHECK_MAIN ${CMAKE_BINARY_DIR}/link_check_main.cpp)
file(CONFIGURE OUTPUT ${FOURBEAT_LINK_CHECK_MAIN} CONTENT "int main() { return 0; }\n")

function(fourbeat_folder_library target folder)
  cmake_parse_arguments(ARG "" "" "USES;PRIVATE;DESKTOP" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/web/*.cpp)
  if(NOT EMSCRIPTEN AND web_sources)
    list(REMOVE_ITEM sources ${web_sources})
  endif()
  if(EMSCRIPTEN)
    list(TRANSFORM ARG_DESKTOP PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(REMOVE_ITEM sources ${ARG_DESKTOP})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_USES} PRIVATE ${ARG_PRIVATE})
  if(EMSCRIPTEN)
    return()
  endif()
  add_executable(${target}_links ${FOURBEAT_LINK_CHECK_MAIN})
  target_link_libraries(${target}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
endfunction()
