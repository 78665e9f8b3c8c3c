# SPDX-License-Identifier: GPL-3.0-or-later
# The program icon is drawn once, as data/sorvanto.svg, and rendered to PNGs
# at build time into the build's data folder (share/sorvanto/icons). The same
# PNGs are compiled into the window library as Qt resources (":/icons/").
find_program(SORVANTO_RSVG_CONVERT rsvg-convert)
if(NOT SORVANTO_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is needed to render the program icon: "
                      "install librsvg2-bin (scripts/setup.sh does)")
endif()

set(SORVANTO_ICON_SVG ${PROJECT_SOURCE_DIR}/data/sorvanto.svg)
set(SORVANTO_ICON_SIZES 16 32 48 64 128 256)
set(SORVANTO_ICON_DIR ${SORVANTO_DATA_BUILD_DIR}/icons)

# Renders every icon size and adds the PNGs to target as the resources
# ":/icons/sorvanto-<size>.png", and the largest once more as ":/sorvanto.png"
# (the windows' icon, which Qt scales down where it needs a smaller one).
function(sorvanto_icon_resources target)
  set(_pngs)
  foreach(size IN LISTS SORVANTO_ICON_SIZES)
    set(_png ${SORVANTO_ICON_DIR}/sorvanto-${size}.png)
    add_custom_command(
      OUTPUT ${_png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${SORVANTO_ICON_DIR}
      COMMAND ${SORVANTO_RSVG_CONVERT} --width=${size} --height=${size} --output=${_png} ${SORVANTO_ICON_SVG}
      DEPENDS ${SORVANTO_ICON_SVG}
      COMMENT "Rendering the program icon at ${size} px"
      VERBATIM)
    list(APPEND _pngs ${_png})
  endforeach()
  qt_add_resources(${target} sorvanto_icons PREFIX "/icons" BASE ${SORVANTO_ICON_DIR} FILES ${_pngs})

  set(_main ${CMAKE_CURRENT_BINARY_DIR}/icon/sorvanto.png)
  add_custom_command(
    OUTPUT ${_main}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icon
    COMMAND ${SORVANTO_RSVG_CONVERT} --width=256 --height=256 --output=${_main} ${SORVANTO_ICON_SVG}
    DEPENDS ${SORVANTO_ICON_SVG}
    COMMENT "Rendering the window icon"
    VERBATIM)
  qt_add_resources(${target} sorvanto_window_icon PREFIX "/" BASE ${CMAKE_CURRENT_BINARY_DIR}/icon FILES ${_main})
endfunction()
