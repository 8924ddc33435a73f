# Imported targets for the libraries our backends wrap.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(zf::bullet INTERFACE IMPORTED)
target_link_libraries(zf::bullet INTERFACE PkgConfig::BULLET)
target_include_directories(zf::bullet SYSTEM INTERFACE /usr/include/bullet)

find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
foreach(part Recast Detour DetourCrowd)
  find_library(RECAST_${part}_LIB ${part} REQUIRED)
endforeach()
add_library(zf::recast INTERFACE IMPORTED)
target_include_directories(zf::recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
target_link_libraries(zf::recast INTERFACE ${RECAST_DetourCrowd_LIB} ${RECAST_Detour_LIB}
                                           ${RECAST_Recast_LIB})

find_package(CURL REQUIRED)
