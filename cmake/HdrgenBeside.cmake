# pf_hdrgen_beside(TARGET): a link to hdrgen beside the program TARGET, where
# the program looks for it to wrap plain files, in the build tree as in the
# installed one. Nothing when hdrgen is not built.
function(pf_hdrgen_beside target)
  if(TARGET hdrgen)
    add_dependencies(${target} hdrgen)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:hdrgen> $<TARGET_FILE_DIR:${target}>/hdrgen
      VERBATIM)
  endif()
endfunction()
