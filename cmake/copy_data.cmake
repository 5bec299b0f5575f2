# Copies the installed data tree into the program folder; unchanged files keep
# their timestamps, so files rewritten at run time are only replaced when the
# source is newer. Report forms and figures are kept as UTF-8 in the source tree
# and installed as CP932 with CR LF, as the report programs and the viewer read them.
# The manuals' HTML sources (manuals/) are installed beside the PDFs printed from
# them: the help window shows them where no PDF viewer is installed.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
  get_filename_component(dir ${f} DIRECTORY)
  if(NOT EXISTS ${DST}/${f} OR ${SRC}/${f} IS_NEWER_THAN ${DST}/${f})
    if(dir STREQUAL "forms" OR dir STREQUAL "figures")
      execute_process(COMMAND iconv -f UTF-8 -t CP932 ${SRC}/${f}
                      OUTPUT_VARIABLE converted RESULT_VARIABLE failed ERROR_VARIABLE why)
      if(failed)
        message(FATAL_ERROR "${f} cannot be converted to CP932: ${why}")
      endif()
      string(REPLACE "\r\n" "\n" converted "${converted}")
      string(REPLACE "\n" "\r\n" converted "${converted}")
      file(WRITE ${DST}/${f} "${converted}")
    else()
      file(COPY ${SRC}/${f} DESTINATION ${DST}/${dir})
    endif()
  endif()
endforeach()
