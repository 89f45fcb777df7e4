# embed_text_file(INPUT SYMBOL OUTPUT): writes OUTPUT, a C++ source that defines
# `extern const char SYMBOL[]` holding the bytes of INPUT, regenerated when INPUT changes.
function(embed_text_file input symbol output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DIN=${input} -DOUT=${output} -DSYM=${symbol}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedTextRun.cmake
    DEPENDS ${input} ${CMAKE_SOURCE_DIR}/cmake/EmbedTextRun.cmake
    VERBATIM)
endfunction()
