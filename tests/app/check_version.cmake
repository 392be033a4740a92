# Fails when a shipped text (manual, manual page, metainfo) does not give the project's version.
#   cmake -DVERSION=0.4.0 -DFILES=a,b -P check_version.cmake
string(REPLACE "," ";" FILES "${FILES}")
foreach(file ${FILES})
  file(READ "${file}" text)
  string(FIND "${text}" "${VERSION}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} does not give version ${VERSION}: change it with project(VERSION) in CMakeLists.txt")
  endif()
endforeach()
