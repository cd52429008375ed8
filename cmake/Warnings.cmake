# Our own code builds without warnings; third-party headers come in as system includes.
function(zemlora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(ZEMLORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
