# SPDX-License-Identifier: GPL-3.0-or-later
# Each module is one static library made of every source file in its folder,
# so adding a file to a module needs no change here.
function(sorvanto_module name alias)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_sources})
  add_library(Sorvanto::${alias} ALIAS ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
