# What a Windows build adds to the programs: the libraries' DLLs beside
# them in bin/, where Windows looks first (from SKYFALL_WINDOWS_DEPS, which
# scripts/windows-deps.sh fills); an icon and version information in each;
# and the game as a GUI program, which opens no console window.
enable_language(RC)
set(SKYFALL_WINDOWS_DEPS "" CACHE PATH "The prefix holding the Windows build's libraries")
if(SKYFALL_WINDOWS_DEPS)
  file(GLOB SKYFALL_WINDOWS_DLLS ${SKYFALL_WINDOWS_DEPS}/bin/*.dll)
  file(COPY ${SKYFALL_WINDOWS_DLLS} DESTINATION ${BIN_DIR})
endif()

# The artwork's icon at the sizes Explorer asks for (ImageMagick).
find_program(CONVERT convert)
if(NOT CONVERT)
  message(FATAL_ERROR "the Windows build makes its icon with ImageMagick's convert (imagemagick)")
endif()
set(windows_icon ${CMAKE_BINARY_DIR}/skyfall.ico)
add_custom_command(OUTPUT ${windows_icon}
  COMMAND ${CONVERT} ${ART_DIR}/icon-512.png -define icon:auto-resize=256,64,48,32,16 ${windows_icon}
  DEPENDS skyfall_artwork)
add_custom_target(skyfall_windows_icon DEPENDS ${windows_icon})

function(skyfall_windows_program target description)
  get_target_property(name ${target} OUTPUT_NAME)
  set(icon ${windows_icon})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/program.rc.in ${CMAKE_BINARY_DIR}/${name}.rc
                 @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/${name}.rc)
  set_property(SOURCE ${CMAKE_BINARY_DIR}/${name}.rc APPEND PROPERTY OBJECT_DEPENDS ${windows_icon})
  add_dependencies(${target} skyfall_windows_icon)
endfunction()

if(TARGET skyfall_game_sim)
  skyfall_windows_program(skyfall_game_sim "Skyfall's scripted simulator")
endif()
if(TARGET skyfall_game)
  skyfall_windows_program(skyfall_game "Skyfall")
  set_target_properties(skyfall_game PROPERTIES WIN32_EXECUTABLE ON)
endif()

# The release: bin/'s game.exe, its DLLs and the artwork, with the licence
# and a short README, as skyfall-VERSION-windows-x86_64.zip and as a
# per-user installer made by NSIS (makensis), by the target
# skyfall_windows_release.
if(NOT TARGET skyfall_game)
  return()
endif()
set(release_name skyfall-${PROJECT_VERSION}-windows-x86_64)
set(release_stage ${CMAKE_BINARY_DIR}/release/${release_name})
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt
               ${CMAKE_BINARY_DIR}/release/README.txt @ONLY)
set(release_files game.exe ${ART_FILES})
foreach(dll ${SKYFALL_WINDOWS_DLLS})
  get_filename_component(dll ${dll} NAME)
  list(APPEND release_files ${dll})
endforeach()
list(TRANSFORM release_files PREPEND ${BIN_DIR}/ OUTPUT_VARIABLE release_sources)
list(APPEND release_files LICENSE.txt README.txt)
set(install_lines)
set(uninstall_lines)
foreach(file ${release_files})
  string(APPEND install_lines "  File \"${release_stage}/${file}\"\n")
  string(APPEND uninstall_lines "  Delete \"$INSTDIR\\${file}\"\n")
endforeach()
set(installer ${CMAKE_BINARY_DIR}/release/${release_name}-setup.exe)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/installer.nsi.in
               ${CMAKE_BINARY_DIR}/release/installer.nsi @ONLY)
find_program(MAKENSIS makensis)
if(NOT MAKENSIS)
  message(STATUS "no makensis (nsis): no Windows release")
  return()
endif()
add_custom_target(skyfall_windows_release
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${release_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${release_stage}
  COMMAND ${CMAKE_COMMAND} -E copy ${release_sources} ${release_stage}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${release_stage}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/release/README.txt ${release_stage}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${release_name}.zip --format=zip ${release_name}
  COMMAND ${MAKENSIS} -V2 installer.nsi
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/release
  DEPENDS skyfall_game skyfall_artwork
  COMMENT "The Windows release: ${release_name}.zip and ${release_name}-setup.exe")
