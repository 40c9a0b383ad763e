# The functions a game's CMakeLists.txt uses to build its Pocketforge files
# with the kit's tools (see pocketforge-cmake(7)):
#
#   pocketforge_add_image(<name> <picture> [TYPE <xy>] [ID <n>] [SHADES <hex>] [PREVIEW])
#   pocketforge_add_sound(<name> <source> [INSTRUMENT | WAVE | EFFECTS <n>] [TYPE <xy>] [ID <n>])
#   pocketforge_add_entry(<name> [NAME <text>] [INFO <text>] [CODE <file>] [RESOURCES <name>...]
#                         [MODE <mode>] [APPID <n>])
#   pocketforge_add_upload(<target> <entry> [AREA rom0|ram0] [PORT <device>] [BAUD <n>])
#
# Each resource and entry is a target named after its first argument, built
# by default, whose file (<name>.vr, <name>.vx) lies in the current binary
# folder. A changed source rebuilds its own file and the entries that hold
# it, nothing else.

include_guard(GLOBAL)

set(POCKETFORGE_PORT "" CACHE STRING "Serial device or COMn of the cartridge for the upload targets (empty: ferry's default)")
set(POCKETFORGE_BAUD "" CACHE STRING "Speed of the upload targets, 38400 or 9600 (empty: ferry's default)")

# Stops with a message naming `function` when arguments were not understood.
function(_pocketforge_check_unparsed function unparsed)
  if(unparsed)
    message(FATAL_ERROR "${function}: unknown arguments: ${unparsed}")
  endif()
endfunction()

# Stops unless the kit's tool `tool` was found.
function(_pocketforge_require_tool function tool)
  if(NOT TARGET PocketforgeKit::${tool})
    message(FATAL_ERROR "${function}: the Pocketforge kit was installed without ${tool}")
  endif()
endfunction()

# Stops unless `name` can name a target and a file (letters, digits, '_', '-', '.').
function(_pocketforge_check_name function name)
  if(NOT name MATCHES "^[A-Za-z0-9_.-]+$")
    message(FATAL_ERROR "${function}: '${name}' cannot name a target and its file; use letters, digits, '_', '-' and '.'")
  endif()
endfunction()

# The absolute path of a source file given to `function`; it must carry its
# extension, as the tools add one to a name without it.
function(_pocketforge_source_path function file out)
  get_filename_component(name "${file}" NAME)
  if(NOT name MATCHES "\\.")
    message(FATAL_ERROR "${function}: give '${file}' with its extension")
  endif()
  get_filename_component(path "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Appends -t<type> and -d<id> for TYPE and ID values to the list named by
# `list_variable` (a name unlike this function's own variables).
function(_pocketforge_type_and_id function type id list_variable)
  set(result ${${list_variable}})
  if(NOT type STREQUAL "")
    string(LENGTH "${type}" length)
    if(length GREATER 2 OR NOT type MATCHES "^[!-~]+$")
      message(FATAL_ERROR "${function}: TYPE '${type}' is not one or two printable characters")
    endif()
    list(APPEND result "-t${type}")
  endif()
  if(NOT id STREQUAL "")
    if(NOT id MATCHES "^-?[0-9]+$" OR id LESS -32768 OR id GREATER 32767)
      message(FATAL_ERROR "${function}: ID '${id}' is not a number from -32768 to 32767")
    endif()
    list(APPEND result "-d${id}")
  endif()
  set(${list_variable} "${result}" PARENT_SCOPE)
endfunction()

# The target `name` of the resource file `output`, which entries name.
function(_pocketforge_resource_target name output)
  add_custom_target(${name} ALL DEPENDS "${output}" ${ARGN})
  set_target_properties(${name} PROPERTIES POCKETFORGE_RESOURCE "${output}")
endfunction()

function(pocketforge_add_image name picture)
  cmake_parse_arguments(PARSE_ARGV 2 arg "PREVIEW" "TYPE;ID;SHADES" "")
  _pocketforge_check_unparsed(pocketforge_add_image "${arg_UNPARSED_ARGUMENTS}")
  _pocketforge_require_tool(pocketforge_add_image imgpak)
  _pocketforge_check_name(pocketforge_add_image "${name}")
  _pocketforge_source_path(pocketforge_add_image "${picture}" source)
  set(options)
  _pocketforge_type_and_id(pocketforge_add_image "${arg_TYPE}" "${arg_ID}" options)
  if(DEFINED arg_SHADES)
    if(NOT arg_SHADES MATCHES "^[0-9A-Fa-f]+$")
      message(FATAL_ERROR "pocketforge_add_image: SHADES '${arg_SHADES}' is not a hexadecimal number")
    endif()
    list(APPEND options "-p${arg_SHADES}")
  endif()
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${name}.vr")
  add_custom_command(OUTPUT "${output}"
    COMMAND PocketforgeKit::imgpak ${options} "${source}" "${output}"
    DEPENDS "${source}" "$<TARGET_FILE:PocketforgeKit::imgpak>"
    COMMENT "imgpak ${picture} -> ${name}.vr"
    VERBATIM)
  set(preview)
  if(arg_PREVIEW)
    set(preview "${output}.png")
    add_custom_command(OUTPUT "${preview}"
      COMMAND PocketforgeKit::imgpak --to-png "${output}" "${preview}"
      DEPENDS "${output}" "$<TARGET_FILE:PocketforgeKit::imgpak>"
      COMMENT "imgpak --to-png ${name}.vr -> ${name}.vr.png"
      VERBATIM)
  endif()
  _pocketforge_resource_target(${name} "${output}" ${preview})
endfunction()

function(pocketforge_add_sound name source_file)
  cmake_parse_arguments(PARSE_ARGV 2 arg "INSTRUMENT;WAVE" "EFFECTS;TYPE;ID" "")
  _pocketforge_check_unparsed(pocketforge_add_sound "${arg_UNPARSED_ARGUMENTS}")
  _pocketforge_require_tool(pocketforge_add_sound audpak)
  _pocketforge_check_name(pocketforge_add_sound "${name}")
  _pocketforge_source_path(pocketforge_add_sound "${source_file}" source)
  set(kinds 0)
  set(options)
  if(arg_INSTRUMENT)
    math(EXPR kinds "${kinds} + 1")
    list(APPEND options -i)
  endif()
  if(arg_WAVE)
    math(EXPR kinds "${kinds} + 1")
    list(APPEND options -w)
  endif()
  if(DEFINED arg_EFFECTS)
    if(NOT arg_EFFECTS MATCHES "^[0-9]+$" OR arg_EFFECTS LESS 1)
      message(FATAL_ERROR "pocketforge_add_sound: EFFECTS '${arg_EFFECTS}' is not a count of 1 or more")
    endif()
    math(EXPR kinds "${kinds} + 1")
    list(APPEND options "-b${arg_EFFECTS}")
  endif()
  if(kinds GREATER 1)
    message(FATAL_ERROR "pocketforge_add_sound: give one of INSTRUMENT, WAVE and EFFECTS")
  endif()
  _pocketforge_type_and_id(pocketforge_add_sound "${arg_TYPE}" "${arg_ID}" options)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${name}.vr")
  add_custom_command(OUTPUT "${output}"
    COMMAND PocketforgeKit::audpak --gnu-errors ${options} "${source}" "${output}"
    DEPENDS "${source}" "$<TARGET_FILE:PocketforgeKit::audpak>"
    COMMENT "audpak ${source_file} -> ${name}.vr"
    VERBATIM)
  _pocketforge_resource_target(${name} "${output}")
endfunction()

# Stops unless `text` fits an entry field of `bytes` bytes on one line.
function(_pocketforge_check_field function what text bytes)
  string(LENGTH "${text}" length)
  if(length GREATER bytes)
    message(FATAL_ERROR "${function}: ${what} '${text}' is longer than ${bytes} bytes, which the entry holds")
  endif()
  if(text MATCHES "[\r\n]")
    message(FATAL_ERROR "${function}: ${what} must be one line")
  endif()
endfunction()

# The file that the target `target` made by one of these functions stands
# for (its `property`); stops unless `target` is `what`, made before this call.
function(_pocketforge_file_of function target property what out)
  if(TARGET ${target})
    get_target_property(file ${target} ${property})
  endif()
  if(NOT TARGET ${target} OR NOT file)
    message(FATAL_ERROR "${function}: ${target} is not ${what} before this call")
  endif()
  set(${out} "${file}" PARENT_SCOPE)
endfunction()

# Writes `content` to `path` unless it holds it already, so that a new
# configure run alone rebuilds nothing.
function(_pocketforge_write_if_changed path content)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()

function(pocketforge_add_entry name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAME;INFO;CODE;MODE;APPID" "RESOURCES")
  set(function pocketforge_add_entry)
  _pocketforge_check_unparsed(${function} "${arg_UNPARSED_ARGUMENTS}")
  _pocketforge_require_tool(${function} hdrgen)
  _pocketforge_check_name(${function} "${name}")
  if(NOT DEFINED arg_CODE AND NOT arg_RESOURCES)
    message(FATAL_ERROR "${function}: ${name} needs CODE, RESOURCES or both")
  endif()
  if(NOT DEFINED arg_NAME)
    set(arg_NAME "${name}")
  endif()
  _pocketforge_check_field(${function} NAME "${arg_NAME}" 16)
  _pocketforge_check_field(${function} INFO "${arg_INFO}" 24)
  if(NOT DEFINED arg_MODE)
    # A program is executable; an entry of resources alone is as the
    # converters make it ("wr").
    set(arg_MODE wr)
    if(DEFINED arg_CODE)
      set(arg_MODE xwr)
    endif()
  endif()
  if(NOT arg_MODE MATCHES "^([0-9]+|0[xX][0-9A-Fa-f]+|[xwrmsild]+)$")
    message(FATAL_ERROR "${function}: MODE '${arg_MODE}' is neither a number nor letters of xwrmsild")
  endif()
  if(NOT DEFINED arg_APPID)
    set(arg_APPID 0)
  endif()
  if(NOT arg_APPID MATCHES "^-?([0-9]+|0[xX][0-9A-Fa-f]+)$")
    message(FATAL_ERROR "${function}: APPID '${arg_APPID}' is not a number")
  endif()

  set(folder "${CMAKE_CURRENT_BINARY_DIR}")
  set(config "name : ${arg_NAME}\ninfo : ${arg_INFO}\nmode : ${arg_MODE}\nappid : ${arg_APPID}\n")
  set(depends "$<TARGET_FILE:PocketforgeKit::hdrgen>")
  if(DEFINED arg_CODE)
    _pocketforge_source_path(${function} "${arg_CODE}" code)
    string(APPEND config "source : ${code}\n")
    list(APPEND depends "${code}")
  endif()
  # hdrgen runs in the binary folder and reads the resources by paths
  # relative to it, which may not hold blanks.
  foreach(resource IN LISTS arg_RESOURCES)
    _pocketforge_file_of(${function} ${resource} POCKETFORGE_RESOURCE
                         "a resource made with pocketforge_add_image or pocketforge_add_sound" file)
    file(RELATIVE_PATH relative "${folder}" "${file}")
    if(relative MATCHES "[ \t]")
      message(FATAL_ERROR "${function}: the path '${relative}' of ${resource} holds a blank, which hdrgen's resource list cannot")
    endif()
    string(APPEND config "resource : ${relative}\n")
    list(APPEND depends "${file}" ${resource})
  endforeach()
  string(APPEND config "output : ${name}.vx\n")

  _pocketforge_write_if_changed("${folder}/${name}.cf" "${config}")
  set(output "${folder}/${name}.vx")
  add_custom_command(OUTPUT "${output}"
    COMMAND PocketforgeKit::hdrgen "${name}.cf"
    WORKING_DIRECTORY "${folder}"
    DEPENDS "${folder}/${name}.cf" ${depends}
    COMMENT "hdrgen ${name}.cf -> ${name}.vx"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS "${output}")
  set_target_properties(${name} PROPERTIES POCKETFORGE_ENTRY "${output}")
endfunction()

function(pocketforge_add_upload target entry)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "AREA;PORT;BAUD" "")
  set(function pocketforge_add_upload)
  _pocketforge_check_unparsed(${function} "${arg_UNPARSED_ARGUMENTS}")
  _pocketforge_require_tool(${function} ferry)
  _pocketforge_file_of(${function} ${entry} POCKETFORGE_ENTRY "an entry made with pocketforge_add_entry" file)
  if(NOT DEFINED arg_AREA)
    set(arg_AREA rom0)
  endif()
  if(NOT arg_AREA MATCHES "^(rom0|ram0)$")
    message(FATAL_ERROR "${function}: AREA '${arg_AREA}' is neither rom0 nor ram0")
  endif()
  if(NOT DEFINED arg_PORT)
    set(arg_PORT "${POCKETFORGE_PORT}")
  endif()
  if(NOT DEFINED arg_BAUD)
    set(arg_BAUD "${POCKETFORGE_BAUD}")
  endif()
  set(options)
  if(NOT arg_PORT STREQUAL "")
    list(APPEND options --port "${arg_PORT}")
  endif()
  if(NOT arg_BAUD STREQUAL "")
    list(APPEND options --baud "${arg_BAUD}")
  endif()
  add_custom_target(${target}
    COMMAND PocketforgeKit::ferry ${options} put --replace --area ${arg_AREA} "${file}"
    DEPENDS ${entry}
    COMMENT "ferry put --replace ${entry}.vx -> /${arg_AREA}"
    USES_TERMINAL
    VERBATIM)
endfunction()
