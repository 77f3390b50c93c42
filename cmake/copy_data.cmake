# Copies the project's data/ beside the game (cmake -P, with SOURCE and
# TARGET set). The caches the game made from the previous copy go first: they
# are read whenever they are there, so after a change of data/ they would
# show the old pictures and way points. The game makes them again when missing.
file(REMOVE_RECURSE "${TARGET}/Cache")
file(GLOB_RECURSE way_point_caches "${TARGET}/Levels/*.way")
if(way_point_caches)
  file(REMOVE ${way_point_caches})
endif()
file(COPY "${SOURCE}/" DESTINATION "${TARGET}")
