# SPDX-License-Identifier: MIT
# The Debian package: `cmake --build build --target package` gives prismal_<version>_<arch>.deb
# from the install rules, with the man page, the copyright file and the changelog that Debian
# policy asks of every package, and its dependencies found by dpkg-shlibdeps.
include(GNUInstallDirs)

set(prismal_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/prismal)
set(prismal_package_dir ${PROJECT_SOURCE_DIR}/data/debian)

# Man page and changelog, compressed as policy asks: gzip at maximum, without name or time, so
# that the same sources give the same package.
configure_file(${PROJECT_SOURCE_DIR}/data/prismal.1.in ${PROJECT_BINARY_DIR}/packaging/prismal.1 @ONLY)
configure_file(${prismal_package_dir}/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
set(prismal_compressed)
foreach(name IN ITEMS prismal.1 changelog)
    set(plain ${PROJECT_BINARY_DIR}/packaging/${name})
    add_custom_command(OUTPUT ${plain}.gz
                       COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${plain} ${plain}.gz
                       DEPENDS ${plain} VERBATIM)
    list(APPEND prismal_compressed ${plain}.gz)
endforeach()
add_custom_target(prismal_package_docs ALL DEPENDS ${prismal_compressed})

install(FILES ${PROJECT_BINARY_DIR}/packaging/prismal.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${prismal_package_dir}/copyright DESTINATION ${prismal_doc_dir})
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${prismal_doc_dir})

# The synopsis is the AppStream summary, the long description its first paragraph.
file(READ ${PROJECT_SOURCE_DIR}/data/example.larkwell.Prismal.metainfo.xml prismal_metainfo)
string(REGEX MATCH "<summary>([^<]*)</summary>" _ "${prismal_metainfo}")
set(prismal_summary "${CMAKE_MATCH_1}")
string(REGEX MATCH "<p>([^<]*)</p>" _ "${prismal_metainfo}")
string(REGEX REPLACE "[ \t\r\n]+" " " prismal_long "${CMAKE_MATCH_1}")
string(STRIP "${prismal_long}" prismal_long)
# Wrapped to lines that fit an 80-column terminal, as the control file's readers expect.
string(REPLACE " " ";" prismal_words "${prismal_long}")
set(prismal_long "")
set(prismal_line "")
foreach(word IN LISTS prismal_words)
    string(LENGTH "${prismal_line} ${word}" length)
    if(prismal_line AND length GREATER 72)
        string(APPEND prismal_long "${prismal_line}\n")
        set(prismal_line "${word}")
    elseif(prismal_line)
        string(APPEND prismal_line " ${word}")
    else()
        set(prismal_line "${word}")
    endif()
endforeach()
string(APPEND prismal_long "${prismal_line}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME prismal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Larkwell)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${prismal_summary}")
set(CPACK_PACKAGE_DESCRIPTION "${prismal_long}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Larkwell <prismal@larkwell.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.larkwell.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-liberation2, qt6-wayland, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
