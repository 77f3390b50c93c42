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
  tavrel_unity_batches(tavrel_${name} ${sources})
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

# tavrel_unity_batches(<target> <sources>...): in a unity build (TAVREL_UNITY),
# groups these sources of the target into batches whose files declare no
# file-local name another file of the batch uses (cmake/unity_batches.py);
# a file that fits no batch compiles on its own. Called in the folder that
# makes the target.
function(tavrel_unity_batches target)
  if(NOT TAVREL_UNITY)
    return()
  endif()
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/unity_batches.py ${TAVREL_UNITY_BATCH_SIZE}
                          ${ARGN}
                  WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE lines COMMAND_ERROR_IS_FATAL ANY)
  string(STRIP "${lines}" lines)
  string(REPLACE "\n" ";" lines "${lines}")
  set(ordered "")
  foreach(line ${lines})
    string(REGEX MATCH "^([^ ]+) (.+)$" matched "${line}")
    list(APPEND ordered ${CMAKE_MATCH_2})
    if(NOT CMAKE_MATCH_1 STREQUAL "-")
      set_source_files_properties(${CMAKE_MATCH_2} PROPERTIES UNITY_GROUP ${target}_${CMAKE_MATCH_1})
    endif()
  endforeach()
  # A batch includes its files in the target's order: a file with a
  # using-directive must come after the files it does not concern.
  get_target_property(sources ${target} SOURCES)
  list(REMOVE_ITEM sources ${ordered})
  list(APPEND ordered ${sources})
  set_target_properties(${target} PROPERTIES SOURCES "${ordered}" UNITY_BUILD_MODE GROUP)
endfunction()
