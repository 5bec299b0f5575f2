# Copies the installed data tree into the program folder; unchanged files keep
# their timestamps, so files rewritten at run time are only replaced when the
# source is newer.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
  get_filename_component(dir ${f} DIRECTORY)
  if(NOT EXISTS ${DST}/${f} OR ${SRC}/${f} IS_NEWER_THAN ${DST}/${f})
    file(COPY ${SRC}/${f} DESTINATION ${DST}/${dir})
  endif()
endforeach()
