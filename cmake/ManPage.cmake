# Writes a manual page from a program's --help and --version with help2man,
# then gzips it. The paragraph "Exit status:" of the help becomes the
# section EXIT STATUS.
#   cmake -DHELP2MAN=... -DPROGRAM=... -DNAME_TEXT=... -DINCLUDES=a;b -DOUTPUT=x.1 -P ManPage.cmake
set(args --no-info --no-discard-stderr "--name=${NAME_TEXT}" "--output=${OUTPUT}.raw")
foreach(include ${INCLUDES})
  list(APPEND args "--include=${include}")
endforeach()
execute_process(COMMAND ${HELP2MAN} ${args} ${PROGRAM} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed on ${PROGRAM}")
endif()
file(READ ${OUTPUT}.raw page)
file(REMOVE ${OUTPUT}.raw)
string(REPLACE ".SS \"Exit status:\"" ".SH \"EXIT STATUS\"" page "${page}")
file(WRITE ${OUTPUT} "${page}")
