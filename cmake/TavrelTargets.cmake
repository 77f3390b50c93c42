# Helpers shared by the subsystem folders.

# tavrel_subsystem(<name> [LIBS <libraries>...])
# Makes the OBJECT library tavrel_<name> from every .cpp of the folder (Main.cpp
# excepted: it is the program's entry). A folder without sources yet makes none.
function(tavrel_subsystem name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_library(tavrel_${name} OBJECT ${sources})
  target_include_directories(tavrel_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(tavrel_${name} PUBLIC ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY TAVREL_ENGINE_LIBS tavrel_${name})
endfunction()

# Links every subsystem library (their objects, not archives) into a target.
function(tavrel_link_engine target)
  get_property(libs GLOBAL PROPERTY TAVREL_ENGINE_LIBS)
  target_link_libraries(${target} PRIVATE ${libs})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# tavrel_link_subsystems(<target> <name>...): links only the named subsystems.
function(tavrel_link_subsystems target)
  foreach(name ${ARGN})
    if(TARGET tavrel_${name})
      target_link_libraries(${target} PRIVATE tavrel_${name})
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
